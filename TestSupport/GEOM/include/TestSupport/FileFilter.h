#pragma once

// Whether an open-file dialog's filter text ("Name (*.a *.b);;Other (*)") lets a file name show
// under its first choice, the one the dialog starts on. Patterns match case by case, as the file
// dialog does on this system.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <string>

namespace TestSupport
{
inline bool FirstFilterShows(const std::string& filter, const std::string& fileName)
{
    const QString first = QString::fromStdString(filter).section(QStringLiteral(";;"), 0, 0);
    const qsizetype open = first.lastIndexOf(QLatin1Char('('));
    const qsizetype close = first.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return false;
    const QStringList patterns = first.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& pattern : patterns)
        if (QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive)
                .match(QString::fromStdString(fileName))
                .hasMatch())
            return true;
    return false;
}
} // namespace TestSupport
