#pragma once

// The digitiser tablet's input extents, in tablet counts, as the installed tablet answers them.
class TabletExtentsSource
{
public:
    virtual ~TabletExtentsSource() = default;
    // False when the tablet does not answer.
    virtual bool GetExtents(float& ex, float& ey) = 0;
};

// Installs the source (not owned; null removes it).
void SetTabletExtentsSource(TabletExtentsSource* source);
// The installed source's extents, or without one the tablet's (GetTabletExtent); false, leaving
// ex and ey, when neither answers.
bool GetTabletExtents(float& ex, float& ey);
