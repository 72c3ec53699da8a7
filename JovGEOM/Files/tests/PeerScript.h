#pragma once

#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>

// A Python peer of a file format in this folder: "write <folder>" makes its fixtures, "decode
// <path>" prints what it reads as JSON.
inline void WritePeerFixtures(const std::string& peer, const std::string& folder)
{
    std::string output;
    ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), peer, "write", folder}, output), 0) << output;
}

inline QJsonObject DecodeWithPeer(const std::string& peer, const std::string& path)
{
    std::string output;
    EXPECT_EQ(TestSupport::RunProcess({TestSupport::Python3(), peer, "decode", path}, output), 0) << output;
    return QJsonDocument::fromJson(QByteArray::fromStdString(output)).object();
}
