/*
 * Paints a view's background as one quad over the whole viewport, with either a picture or a blend
 * of four corner colours. ReadSettings builds the parameters from the stored settings, SetParams
 * takes them over and drops the old texture, and Draw loads the picture when it first needs it.
 * Draw, SetParams and ReleaseGL work on OpenGL objects and need the view's context to be current.
 */
#include <Jov3DViews/ViewBackground.h>

#include "SquareTexture.h"

#include <QImage>
#include <QSettings>

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif

namespace
{
void ColourFromInteger(int value, float* rgba)
{
    // Red sits in the lowest byte: 11489065 gives red 41, green 79 and blue 175, each divided by
    // 255.
    rgba[0] = (value & 0xFF) / 255.0f;
    rgba[1] = ((value >> 8) & 0xFF) / 255.0f;
    rgba[2] = ((value >> 16) & 0xFF) / 255.0f;
    rgba[3] = 1.0f;
}

// The values index the colours array. The constructor relies on the two upper corners coming
// first.
enum Corner
{
    UpperLeft = 0,
    UpperRight = 1,
    LowerLeft = 2,
    LowerRight = 3
};
} // namespace

CViewBackground::CViewBackground()
{
    _params.mirrorMode = 3;
    const float upper[4] = {0.2f, 0.2f, 0.6f, 1.0f};
    const float lower[4] = {0.9f, 0.9f, 1.0f, 1.0f};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 4; ++i)
            _params.colours[c][i] = c < 2 ? upper[i] : lower[i];
}

CViewBackground::~CViewBackground() = default;

SBACKGROUND_PARAMS CViewBackground::ReadSettings()
{
    QSettings settings;
    settings.beginGroup("Settings");
    auto value = [&settings](const char* key, int fallback) { return settings.value(key, fallback).toInt(); };
    SBACKGROUND_PARAMS params;
    const int mode = value("BackgroundMode", 1);
    const int united = value("BackgroundUnited", 11489065);
    // Mode 1 overwrites all four corners below; any other mode keeps this single colour.
    for (auto& colour : params.colours)
        ColourFromInteger(united, colour);
    if (mode == 1)
    {
        ColourFromInteger(value("BackgroundUpperLeft", 11489065), params.colours[UpperLeft]);
        ColourFromInteger(value("BackgroundUpperRight", 11489065), params.colours[UpperRight]);
        ColourFromInteger(value("BackgroundLowerLeft", 15589587), params.colours[LowerLeft]);
        ColourFromInteger(value("BackgroundLowerRight", 15589587), params.colours[LowerRight]);
    }
    else if (mode == 2)
        params.texturePath = settings.value("BackgroundTexture", "").toString().toStdString();
    return params;
}

void CViewBackground::ReleaseGL()
{
    if (_texture != 0)
        glDeleteTextures(1, &_texture);
    // Zero makes the next Draw load the picture again if a path is set.
    _texture = 0;
}

void CViewBackground::SetParams(const SBACKGROUND_PARAMS& params)
{
    // Without this, Draw would go on showing the old picture, as it loads only while _texture is
    // 0.
    ReleaseGL();
    _params = params;
    // Whatever the caller passed for these three is replaced.
    _params.rows = 1;
    _params.columns = 1;
    _params.mirrorMode = 0;
}

unsigned int CViewBackground::LoadBackgroundTexture(const std::string& path, int& side)
{
    side = 0;
    QImage picture(QString::fromStdString(path));
    if (picture.isNull() || picture.width() < 1)
        return 0;
    return Jov3DViews::UploadSquareTexture(picture, picture.width(), picture.height(), 0, side);
}

void CViewBackground::Draw()
{
    if (_texture == 0 && !_params.texturePath.empty())
    {
        int side = 0;
        _texture = LoadBackgroundTexture(_params.texturePath, side);
        // A failed load leaves before any matrix or attribute is pushed, so nothing has to be
        // undone. The next Draw tries again.
        if (_texture == 0)
            return;
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // With the negative far value the visible range runs from z = 0 to z = _depth + 1, so a quad
    // at z = _depth lies just inside it.
    glOrtho(0, 1, 0, 1, 0, -(_depth + 1));
    // Saves the enables, the texture binding and the polygon settings changed below; the matrices
    // are saved by their own pushes.
    glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT | GL_POLYGON_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    const auto& c = _params.colours;
    if (_texture != 0)
    {
        glEnable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, _texture);
        // Replaces the linear filter that the upload has set on this texture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        // With an opaque picture, decal mode shows the texel alone, whatever the current colour
        // is.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
        glBegin(GL_QUADS);
        // The first row of the texture is the top of the picture, so t = 0 belongs to y = 1.
        glTexCoord2f(0, 0);
        glVertex3f(0, 1, _depth);
        glTexCoord2f(1, 0);
        glVertex3f(1, 1, _depth);
        glTexCoord2f(1, 1);
        glVertex3f(1, 0, _depth);
        glTexCoord2f(0, 1);
        glVertex3f(0, 0, _depth);
        glEnd();
    }
    else
    {
        glEnable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        glBegin(GL_QUADS);
        glColor4fv(c[UpperLeft]);
        glVertex3f(0, 1, _depth);
        glColor4fv(c[UpperRight]);
        glVertex3f(1, 1, _depth);
        glColor4fv(c[LowerRight]);
        glVertex3f(1, 0, _depth);
        glColor4fv(c[LowerLeft]);
        glVertex3f(0, 0, _depth);
        glEnd();
    }
    glPopAttrib();
    // The pops mirror the pushes and leave the modelview matrix as the current mode.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
