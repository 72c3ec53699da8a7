#pragma once

#include "DatabaseFixtures.h"

#include <TestSupport/MessageRecorder.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/StatusRecorder.h>

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <filesystem>
#include <fstream>
#include <string>

// The settings, boxes and status texts of a picture test, and the pictures it makes.
class PictureTest : public ProgramProfileTest
{
protected:
    // A PNG of width x height pixels, red on its left half.
    static void MakePng(const std::filesystem::path& path, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width / 2; ++x)
                image.setPixel(x, y, qRgb(255, 0, 0));
        ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
    }

    // A one-page PDF of widthPt x heightPt points, filled with one colour.
    static void MakePdf(const std::filesystem::path& path, double widthPt, double heightPt)
    {
        QPdfWriter writer(QString::fromStdString(path.string()));
        writer.setPageSize(QPageSize(QSizeF(widthPt, heightPt), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, writer.width(), writer.height()), QColor(0, 0, 255));
        painter.end();
        ASSERT_TRUE(std::filesystem::file_size(path) > 0);
    }

    static void WriteText(const std::filesystem::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }

    // "<width> <height>" as ImageMagick's identify reads the file; empty when it refuses it.
    static std::string Identify(const std::filesystem::path& path)
    {
        std::string output;
        if (TestSupport::RunProcess({"identify", "-format", "%w %h", path.string()}, output) != 0)
            return {};
        return output;
    }

    TestSupport::MessageRecorder messages;
    TestSupport::StatusRecorder status;
};
