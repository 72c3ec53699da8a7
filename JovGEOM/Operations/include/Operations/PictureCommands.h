#pragma once

#include <cstdint>
#include <string>

class CBddDib;
class CEG;
class CSuperBase;
class CWnd;
class QImage;

// The view commands that insert pictures (type code 69) and change their rectangle with the
// mouse, and the creation of a picture for other code. Pictures are read by CImage (a PDF
// through its first page); the file is chosen in the open-file dialog of the installed value
// prompts. Each command answers 1 when it changed the drawing (the view then saves the undo
// step), 0 when cancelled or when nothing could be done.

// The user chooses a file of a type the picture filter (text 41532) lists, answers whether to
// keep the picture's own size (question 149), and places it: with its own size by its lower-left
// corner, else by two opposite corners. A file of another type is refused (message 41533) and the
// dialog opens again; a file that gives no picture is refused (message 174) and nothing is added.
// The picture takes the engine's current layer and group and line type 1.
int32_t GestBddInsereImage(CWnd* view, CSuperBase* base, CEG* engine);

// A picture of file at (x, y) its top-left corner, of the given world size, or of its own size
// (pixels through the engine) when width and height are both 0; layer 1, group 1, line type 1.
// Not added to any base. Null when the file gives no picture, when a view is given without a
// drawing surface, or when its own size is asked without an engine.
CBddDib* GestBddCreeImage(CWnd* view, int32_t ignored, CEG* engine, const std::string& file, float x, float y,
                          float width, float height);

// The picture file the user chooses in the open-file dialog, starting in "FILES"/"REP TRAVAUX"
// (default the temporary folder): a file of a type the picture filter does not list is refused
// (message 41533) and the dialog opens again. Empty when cancelled.
std::string AskPictureFile(CWnd* view);

// The user picks a picture and drags its corner opposite the top-left one to a new place.
int32_t GestBddRedimImage(CWnd* view, CEG* engine);

// The user picks a picture, then a source rectangle from the pick point (prompt 303) and a
// destination rectangle (prompts 304 and 305): the picture is scaled and moved so that the
// source falls onto the destination.
int32_t GestBddCaleImage(CWnd* view, CEG* engine);

// The scale and offset of each axis that map the source rectangle onto the destination (corners
// in any order). An axis whose source span is 2 units or less takes the other axis' scale, and
// the offset that maps its first source coordinate onto the first destination one. False when
// neither span exceeds 2 units.
struct PictureFit
{
    float kx, ox, ky, oy;
};
bool FitRectangles(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2,
                   PictureFit& fit);

// True when the extension of path is one that the first pattern list of filter (a file-dialog
// filter "Name (*.a *.b);;...") names, letter case aside.
bool PictureTypeAccepted(const std::string& filter, const std::string& path);

// The ".bmp" file at path decoded into image through the bitmap reader, which checks every size
// against the file (a message for a file that is no bitmap): false when it cannot be read.
bool ChargeBitmapBMP(const std::string& path, QImage& image);
