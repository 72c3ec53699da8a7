#pragma once

class CXmlDocumentWrapper;

namespace Collada
{
// The text every document starts from: the root, the asset, every library the writers fill, the
// animation "main", the visual scene "MainScene" with its node "Model", and the scene.
extern const char* const SKELETON_TEXT;

// Replaces the document's content by a fresh skeleton; false when the text could not be parsed.
bool LoadSkeleton(CXmlDocumentWrapper& document);
} // namespace Collada
