#include <Interchange/CF2_FileReader.h>

#include <Cf2Format/Cf2Parser.h>
#include <Journal/CGlobalLog.h>
#include <TextCodec/Cp1252Codec.h>

#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

namespace deslib
{
namespace
{
constexpr const char* kFunction = "CF2_FileReader::ReadFile";
constexpr double kPi = 3.14159265358979323846;

struct Line
{
    double x1, y1, x2, y2;
    int lineType;
};

struct ArcPoints
{
    double sx, sy, ex, ey, cx, cy;
    int lineType;
};

struct PoseRecord
{
    double angle, u, v;
    int group;
};

uint8_t Byte(int value) { return static_cast<uint8_t>(value); }

double Degrees(double y, double x)
{
    double a = std::atan2(y, x) * 180.0 / kPi;
    if (a < 0)
        a += 360.0;
    return a;
}

// Feeds the adapter as the parser reads; keeps each model's segments and arcs for its later calls.
class AdapterSink : public cf2::Cf2RecordSink
{
public:
    explicit AdapterSink(DES_CreationAdapter& adapter) : m_adapter(adapter) {}

    void Segment(double x1, double y1, double x2, double y2, int lineType, int group, int, double) override
    {
        EmitSegment(Line{x1, y1, x2, y2, lineType}, group);
        if (group > 0)
            m_lines[group].push_back(Line{x1, y1, x2, y2, lineType});
    }

    void Arc(double sx, double sy, double ex, double ey, double cx, double cy, int lineType, int group, int,
             double) override
    {
        const ArcPoints a{sx, sy, ex, ey, cx, cy, lineType};
        EmitArc(a, group);
        if (group > 0)
            m_arcs[group].push_back(a);
    }

    void Text(double x, double y, double angle, double height, int lineType, int group,
              const std::string& text) override
    {
        DES_Text t;
        t.x = static_cast<float>(x);
        t.y = static_cast<float>(y);
        t.angle = static_cast<float>(angle);
        t.height = static_cast<float>(height);
        t.penCode = Byte(lineType);
        t.group = Byte(group);
        t.text = TextCodec::Cp1252Codec::ToUtf8(text);
        m_adapter.AddText(t);
    }

    void Pose(double, double, double angle, double u, double v, int group) override
    {
        m_poses.push_back(PoseRecord{angle, u, v, group});
    }

    void ModelName(int group, const std::string& name) override
    {
        DES_GroupLayerSet set;
        DES_NamedId id;
        id.id = group;
        id.name = TextCodec::Cp1252Codec::ToUtf8(name);
        set.groups.push_back(id);
        m_adapter.AddGroupLayerSet(set);
    }

    // The copies of the later calls, once every model has been read.
    void EmitCopies()
    {
        std::size_t made = 0;
        for (const PoseRecord& p : m_poses)
        {
            const std::vector<Line>& lines = m_lines[p.group];
            const std::vector<ArcPoints>& arcs = m_arcs[p.group];
            if (made + lines.size() + arcs.size() > CF2_FileReader::kMaxCopies)
            {
                JOV_LOG(nsCLog::WARNING, kFunction, "Too many placed copies: the remaining model calls are dropped");
                return;
            }
            made += lines.size() + arcs.size();
            const double c = std::cos(p.angle * kPi / 180.0), s = std::sin(p.angle * kPi / 180.0);
            auto move = [&](double& x, double& y) {
                const double nx = c * x - s * y + p.u;
                y = s * x + c * y + p.v;
                x = nx;
            };
            for (Line l : lines)
            {
                move(l.x1, l.y1);
                move(l.x2, l.y2);
                EmitSegment(l, p.group);
            }
            for (ArcPoints a : arcs)
            {
                move(a.sx, a.sy);
                move(a.ex, a.ey);
                move(a.cx, a.cy);
                EmitArc(a, p.group);
            }
        }
    }

private:
    void EmitSegment(const Line& l, int group)
    {
        m_adapter.AddSegment(DES_Segment(static_cast<float>(l.x1), static_cast<float>(l.y1), static_cast<float>(l.x2),
                                         static_cast<float>(l.y2), Byte(l.lineType), 0, Byte(group), 0));
    }

    void EmitArc(const ArcPoints& a, int group)
    {
        const double radius = std::hypot(a.sx - a.cx, a.sy - a.cy);
        const double start = Degrees(a.sy - a.cy, a.sx - a.cx);
        double sweep = Degrees(a.ey - a.cy, a.ex - a.cx) - start;
        if (sweep <= 0)
            sweep += 360.0; // equal ends: the whole circle
        m_adapter.AddArc(DES_Arc(static_cast<float>(a.cx), static_cast<float>(a.cy), static_cast<float>(radius),
                                 static_cast<float>(start), Byte(a.lineType), 0, Byte(group), 0,
                                 static_cast<float>(sweep)));
    }

    DES_CreationAdapter& m_adapter;
    std::map<int, std::vector<Line>> m_lines;
    std::map<int, std::vector<ArcPoints>> m_arcs;
    std::vector<PoseRecord> m_poses;
};
} // namespace

bool CF2_FileReader::ReadFile(const std::string& path, DES_CreationAdapter* adapter)
{
    m_lastError.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        m_lastError = "cannot open " + path;
        JOV_LOG(nsCLog::ERROR, kFunction, m_lastError);
        return false;
    }
    if (adapter == nullptr)
        return true;
    bool read = false;
    try
    {
        adapter->onBegin();
        AdapterSink sink(*adapter);
        cf2::ParseCf2(in, sink);
        sink.EmitCopies();
        adapter->Finish();
        read = true;
    }
    catch (const std::exception& e)
    {
        m_lastError = std::string("a callback failed: ") + e.what();
    }
    catch (...)
    {
        m_lastError = "a callback failed";
    }
    try
    {
        adapter->onEnd();
    }
    catch (const std::exception& e)
    {
        if (m_lastError.empty())
            m_lastError = std::string("the callback onEnd failed: ") + e.what();
        read = false;
    }
    catch (...)
    {
        if (m_lastError.empty())
            m_lastError = "the callback onEnd failed";
        read = false;
    }
    if (!read)
        JOV_LOG(nsCLog::ERROR, kFunction, path + " : " + m_lastError);
    return read;
}
} // namespace deslib
