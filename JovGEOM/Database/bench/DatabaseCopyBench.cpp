// The deep copy of a drawing (what each undo snapshot costs) at the undo limit: 15000 entities
// (segments, arcs and points), 5000 associations and 10 pictures, against a plain std::vector copy
// of the same values (each entity's fields and strings, its association list and a shared
// reference to its picture) in the same run. The copies share the decoded pictures: none is
// decoded again, which the copy benchmark checks. Goal: within three times the plain copy.
#include <Database/CBddArc.h>
#include <Database/CBddDib.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CImage.h>
#include <Database/CSuperBase.h>

#include <QImage>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// These counts set the spacing in MakeDrawing: a link every 15000 / 5000 = 3 entities and a
// picture every 15000 / 10 = 1500.
constexpr int32_t kEntities = 15000;
constexpr int32_t kAssociations = 5000;
constexpr int32_t kPictures = 10;

// The picture is made once per process, on the first call, and every later call returns the same
// path. mkdtemp rewrites the X's in place, so the name must be a writable array; when it returns
// null, the file goes straight into /tmp.
std::string PicturePath()
{
    static const std::string path = [] {
        char name[] = "/tmp/DatabaseCopyBench.XXXXXX";
        const char* made = ::mkdtemp(name);
        std::string file = std::string(made ? made : "/tmp") + "/picture.png";
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(0x336699);
        image.save(QString::fromStdString(file));
        return file;
    }();
    return path;
}

std::unique_ptr<CSuperBase> MakeDrawing()
{
    auto db = std::make_unique<CSuperBase>();
    const int32_t step = kEntities / kAssociations;
    CBdd* previous = nullptr;
    for (int32_t i = 0; i < kEntities; ++i)
    {
        CBdd* e = nullptr;
        // 1500 is a multiple of 3, so each picture takes the place of an arc. Index 0 is a
        // picture, which BM_CopyFrom relies on when it looks at entity 1.
        if (i % (kEntities / kPictures) == 0)
        {
            auto* picture = new CBddDib;
            picture->SetImage(new CImage(PicturePath()));
            picture->SetFileName(PicturePath());
            e = picture;
        }
        else if (i % 3 == 0)
            e = new CBddArc;
        else if (i % 3 == 1)
            e = new CBddSeg;
        else
            e = new CBddPoint;
        // Spreads the entities over 15 rows of 1000: index 2345 lands at (345, 2).
        e->SetX(static_cast<float>(i % 1000));
        e->SetY(static_cast<float>(i / 1000));
        e->SetRadius(5.0f);
        e->SetLayer(static_cast<uint8_t>(i % 4));
        e->SetGroup(static_cast<uint8_t>(i % 8));
        db->AddEntity(e);
        // Index 0 has no predecessor, so the first link is at index 3, pointing to index 2. A
        // target is always in the drawing before the entity that links to it.
        if (previous && i % step == 0)
            e->GetAssoList().Add(1, previous);
        previous = e;
    }
    return db;
}

// Every value the copy takes: the common ones, the segment's and arc's own (auxiliary values,
// sweep), the picture's size, file name and path, the association items and the picture handle.
struct PlainEntity
{
    int32_t type;
    float x, y, z, angle, radius;
    uint8_t layer, group, lineType, locks;
    // In order: hidden, erased, marked, selected, invisible, finite.
    int32_t flags[6];
    int32_t attribute1, attribute2, aux1, aux2;
    float sweep, width, height;
    std::string fileName, picturePath;
    // The kind and the target's number, so a plain copy has no pointers to redirect.
    std::vector<std::pair<uint8_t, int32_t>> associations;
    std::shared_ptr<const void> picture;
};

void BM_CopyFrom(benchmark::State& state)
{
    const auto source = MakeDrawing();
    // Positions count from 1, so this is the picture made at index 0. Its address is taken before
    // timing starts and serves as the mark of a shared picture.
    const QImage* decoded = dynamic_cast<CBddDib*>(source->GetEntityAt(1))->GetImage()->GetPicture();
    for (auto _ : state)
    {
        CSuperBase copy;
        copy.CopyFrom(*source);
        benchmark::DoNotOptimize(copy.GetCount());
        auto* picture = dynamic_cast<CBddDib*>(copy.GetEntityAt(1));
        // Comparing addresses is enough: the source keeps its picture alive throughout, so a
        // second decoding would have to sit at another address.
        if (!picture || !picture->GetImage() || picture->GetImage()->GetPicture() != decoded)
            state.SkipWithError("a picture was decoded again");
        // Emptying the copy is kept out of the measured time, which leaves the destructor an empty
        // drawing to deal with.
        state.PauseTiming();
        copy.RemoveAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
    // The row and size texts match those of BM_PlainVectorCopy, which carries the role of
    // reference; the goal of 3 is the allowed ratio between the two.
    state.SetLabel("row=drawing deep copy (undo snapshot);size=15000 entities;role=ours;goal=3");
}

void BM_PlainVectorCopy(benchmark::State& state)
{
    const auto source = MakeDrawing();
    std::vector<PlainEntity> plain;
    // One handle stands in for all ten pictures, so copying an entity raises a reference count and
    // touches no pixels.
    auto shared = std::make_shared<int>(0);
    for (int32_t key = 1; key <= source->GetCount(); ++key)
    {
        CBdd* e = source->GetEntityAt(key);
        // The values are matched to the fields by position, so a change to PlainEntity's order
        // must be repeated here; two swapped fields of the same type would still compile. The
        // zeros and empty braces hold the places of values that the casts below fill in for
        // segments, arcs and pictures, while points keep them.
        PlainEntity p{e->GetType(),
                      e->GetX(),
                      e->GetY(),
                      e->GetZ(),
                      e->GetAngle(),
                      e->GetRadius(),
                      e->GetLayer(),
                      e->GetGroup(),
                      e->GetLineType(),
                      e->GetLocks(),
                      {e->IsHidden(), e->IsErased(), e->IsMarked(), e->IsSelected(), e->IsInvisible(), e->IsFinite()},
                      e->GetAttribute1(),
                      e->GetAttribute2(),
                      0,
                      0,
                      0.0f,
                      0.0f,
                      0.0f,
                      {},
                      {},
                      {},
                      nullptr};
        if (auto* segment = dynamic_cast<CBddSeg*>(e))
        {
            p.aux1 = segment->GetAux1();
            p.aux2 = segment->GetAux2();
        }
        else if (auto* arc = dynamic_cast<CBddArc*>(e))
        {
            p.aux1 = arc->GetAux1();
            p.aux2 = arc->GetAux2();
            p.sweep = arc->GetSweepAngle();
        }
        else if (auto* dib = dynamic_cast<CBddDib*>(e))
        {
            p.width = dib->GetWidth();
            p.height = dib->GetHeight();
            p.fileName = dib->GetFileName();
            p.picturePath = dib->GetImage() ? dib->GetImage()->GetPath() : std::string();
            p.picture = shared;
        }
        // Association positions also count from 1. Each target is an earlier entity of the same
        // drawing, so it can be asked for its number.
        for (int32_t k = 1; k <= e->GetAssoList().GetCount(); ++k)
            p.associations.emplace_back(e->GetAssoList().GetKindAt(k), e->GetAssoList().GetTargetAt(k)->GetNumber());
        plain.push_back(std::move(p));
    }
    for (auto _ : state)
    {
        std::vector<PlainEntity> copy(plain);
        // Hands the copy's storage to the benchmark library so that the compiler cannot drop the
        // copy as unused.
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
    state.SetLabel("row=drawing deep copy (undo snapshot);size=15000 entities;role=ref;name=plain std::vector copy");
}
} // namespace

BENCHMARK(BM_CopyFrom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainVectorCopy)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
