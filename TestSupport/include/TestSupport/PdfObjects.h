#pragma once

// The objects of a PDF as qpdf reads them (`qpdf --json`), for tests of written documents: the
// 3D annotations, their pages and their streams. Header only; the test links Qt's core library.
// qpdf is installed by scripts/setup: when it cannot run, status says so and report tells why.

#include <TestSupport/RunProcess.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <string>
#include <vector>

namespace TestSupport
{
struct PdfObjects
{
    int status = -1;
    std::string report;
    // "obj:N G R" -> {"value": ...} or {"stream": {"dict": ...}}
    QJsonObject objects;

    bool Read() const { return status == 0 && !objects.isEmpty(); }

    // The dictionary of an object given as "N G R" (a stream's dictionary for a stream).
    QJsonObject Dictionary(const QString& reference) const
    {
        const QJsonObject entry = objects.value("obj:" + reference).toObject();
        if (entry.contains("stream"))
            return entry.value("stream").toObject().value("dict").toObject();
        return entry.value("value").toObject();
    }
    // A value that may be a reference, followed once.
    QJsonValue Resolved(const QJsonValue& value) const
    {
        if (value.isString() && value.toString().endsWith(" R"))
        {
            const QJsonObject entry = objects.value("obj:" + value.toString()).toObject();
            if (entry.contains("stream"))
                return entry.value("stream").toObject().value("dict");
            return entry.value("value");
        }
        return value;
    }
    // The references of the page objects, in page order.
    std::vector<QString> Pages() const
    {
        std::vector<QString> pages;
        const QJsonObject trailer = objects.value("trailer").toObject().value("value").toObject();
        const QJsonObject catalog = Resolved(trailer.value("/Root")).toObject();
        CollectPages(Resolved(catalog.value("/Pages")).toObject(), pages, 0);
        return pages;
    }
    // The references of the annotations of subtype /3D on a page.
    std::vector<QString> Annotations3D(const QString& page) const
    {
        std::vector<QString> found;
        const QJsonArray annotations = Resolved(Dictionary(page).value("/Annots")).toArray();
        for (const QJsonValue& a : annotations)
            if (Resolved(a).toObject().value("/Subtype").toString() == "/3D")
                found.push_back(a.toString());
        return found;
    }

private:
    void CollectPages(const QJsonObject& node, std::vector<QString>& pages, int depth) const
    {
        if (depth > 32)
            return;
        for (const QJsonValue& kid : node.value("/Kids").toArray())
        {
            const QJsonObject child = Resolved(kid).toObject();
            if (child.value("/Type").toString() == "/Page")
                pages.push_back(kid.toString());
            else
                CollectPages(child, pages, depth + 1);
        }
    }
};

// The numbers of a PDF array as qpdf gives it.
inline std::vector<double> PdfNumbers(const QJsonValue& value)
{
    std::vector<double> out;
    for (const QJsonValue& v : value.toArray())
        out.push_back(v.toDouble());
    return out;
}

// Reads path with qpdf; with streamPrefix, each stream's data is written to "<prefix>-<N>".
inline PdfObjects ReadPdfObjects(const std::string& path, const std::string& streamPrefix = std::string())
{
    PdfObjects pdf;
    std::vector<std::string> argv{"qpdf", "--json", "--json-key=qpdf"};
    if (!streamPrefix.empty())
    {
        argv.push_back("--json-stream-data=file");
        argv.push_back("--json-stream-prefix=" + streamPrefix);
    }
    argv.push_back(path);
    pdf.status = RunProcess(argv, pdf.report);
    if (pdf.status == -1)
    {
        pdf.report = "qpdf could not run: install it with scripts/setup (package qpdf)\n" + pdf.report;
        return pdf;
    }
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(pdf.report));
    const QJsonArray parts = json.object().value("qpdf").toArray();
    if (parts.size() >= 2)
        pdf.objects = parts.at(1).toObject();
    return pdf;
}
} // namespace TestSupport
