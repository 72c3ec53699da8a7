/*
 * Binds the command ids of the construction tools to the kernels that compute them. Each
 * macro-made worker unpacks the collected inputs into the argument list of one kernel, and a row
 * of the table joins that worker to an id and to the inputs to ask for. The command functions at
 * the end hold only an id: RunBound finds the row and hands it to RunConstructionCommand. Rows
 * with a runner name a function with its own sequence instead, and some of those have no worker.
 * The table is a local static, built at the first call of ConstructionBindings and then shared.
 */
#include <Input/ConstructionCommands.h>

#include <Input/ConstructionKernels.h>

// The view commands of the construction tools, one row each (a command reached by two view
// commands has two rows): inputs in the order asked, the kernel that computes the candidates and
// the most candidates a pass offers.

namespace
{
// ----- the kernels as the skeleton calls them -----

#define CONSTRUCTION_WORKER(name, call)                                                                                \
    int32_t name##Worker(CEG* e, const ConstructionInputs& in, CSuperBase* c, int32_t l, int32_t g, int32_t t)         \
    {                                                                                                                  \
        return call;                                                                                                   \
    }

// The call text is pasted into the worker's body, so it can use only the parameter names e, in, c,
// l, g and t. Picks and points are numbered apart, each from 0 in the order the row asks for them:
// ConstrCrclPtDrtRay asks for a point, a pick and a value, and reads x[0], y[0], entities[0] and
// value. Two picks swapped in a row would therefore reach the kernel swapped, with no error from
// the compiler. DroiteDist reads a value its row does not ask for, so whatever runs its worker has
// to fill that in first.
CONSTRUCTION_WORKER(ConstrParallelePoint, CalcDrtParallPt(e, in.entities[0], in.x[0], in.y[0], c, l, g, t))
CONSTRUCTION_WORKER(ConstrDroitesAngle, CalcDrtAnglePt(e, in.entities[0], in.x[0], in.y[0], in.value, c, l, g, t))
CONSTRUCTION_WORKER(ConstrBissectrices, CalcDrtBissectrices(e, in.entities[0], in.entities[1], c, l, g, t))
CONSTRUCTION_WORKER(ConstrDivisionAngle, CalcDrtDivAngle(e, in.entities[0], in.entities[1], in.count, c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrclPtDrtRay, CalcCrclPtDrtRay(e, in.x[0], in.y[0], in.entities[0], in.value, c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrcl2PtsRay, CalcCrcl2PtsRay(e, in.x[0], in.y[0], in.x[1], in.y[1], in.value, c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrcl2PtsDrt,
                    CalcCrcl2PtsCentreDrt(e, in.x[0], in.y[0], in.x[1], in.y[1], in.entities[0], c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrcl3Pts, CalcCrcl3Pts(e, in.x[0], in.y[0], in.x[1], in.y[1], in.x[2], in.y[2], c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrclCentreDrt, CalcCrclTgDrtCentre(e, in.x[0], in.y[0], in.entities[0], c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrclTgDrt, CalcCrclTg2DrtsRay(e, in.entities[0], in.entities[1], in.value, c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrclDrtPtRay, CalcCrclTgDrtPtRay(e, in.x[0], in.y[0], in.value, in.entities[0], c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrclDrtCrclPt,
                    CalcCrclTgDrtCrclPt(e, in.x[0], in.y[0], in.entities[0], in.entities[1], c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrclDrtCrclRay, CalcCrclTgDrtCrclRay(e, in.entities[0], in.entities[1], in.value, c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrclTgDrt3Drts,
                    CalcCrclTg3Drts(e, in.entities[0], in.entities[1], in.entities[2], c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrclCentreCrcl, CalcCrclTgCrclCentre(e, in.entities[0], in.x[0], in.y[0], c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrclCrcl2Pts,
                    CalcCrclTgCrcl2Pts(e, in.entities[0], in.x[0], in.y[0], in.x[1], in.y[1], c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrclCrclPtRay, CalcCrclTgCrclPtRay(e, in.x[0], in.y[0], in.value, in.entities[0], c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrcl2CrclsPt,
                    CalcCrclTg2CrclsPt(e, in.entities[0], in.entities[1], in.x[0], in.y[0], c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrclTg3Crcls, CalcCrclTg3Crcls(e, in.entities[0], in.entities[1], in.entities[2], c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrclDrt2Crcls,
                    CalcCrclTgDrt2Crcls(e, in.entities[0], in.entities[1], in.entities[2], c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrcl2DrtsCrcl,
                    CalcCrclTg2DrtsCrcl(e, in.entities[0], in.entities[1], in.entities[2], c, l, g, t))
CONSTRUCTION_WORKER(DroiteDist, CalcDrtParallDist(e, in.entities[0], in.value, 1, c, l, g, t))
CONSTRUCTION_WORKER(Mediatrice, CalcDrtMediatrice(e, in.entities[0], c, l, g, t))

CONSTRUCTION_WORKER(ConstrDivisionDistance,
                    CalcDrtDivSegment(e, in.x[0], in.y[0], in.x[1], in.y[1], in.count, c, l, g, t))
CONSTRUCTION_WORKER(ConstrPerpendiculairePoint, CalcDrtPerpPt(e, in.entities[0], in.x[0], in.y[0], c, l, g, t))
CONSTRUCTION_WORKER(ConstrTangentesPointCercle, CalcDrtTgCrclPt(e, in.entities[0], in.x[0], in.y[0], c, l, g, t))
CONSTRUCTION_WORKER(ConstrTangentesCercleDirection, CalcDrtTgCrclParall(e, in.entities[0], in.entities[1], c, l, g, t))
CONSTRUCTION_WORKER(ConstrTangentes2Cercles, CalcDrtTg2Crcls(e, in.entities[0], in.entities[1], c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrclTgDrtPtsDrts,
                    CalcCrclTg2DrtsPt(e, in.entities[0], in.entities[1], in.x[0], in.y[0], c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrclTgDrtDrt2Pts,
                    CalcCrclTgDrt2Pts(e, in.entities[0], in.x[0], in.y[0], in.x[1], in.y[1], c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrclTg2CrclsRay, CalcCrclTg2CrclsRay(e, in.entities[0], in.entities[1], in.value, c, l, g, t))
CONSTRUCTION_WORKER(ConstrCrclDrtCrclCentreDrt,
                    CalcCrclTgDrtCrclCentreDrt(e, in.entities[0], in.entities[1], in.entities[2], c, l, g, t))
CONSTRUCTION_WORKER(ConstructionHorizontale, CalcDrtHorizontale(e, in.x[0], in.y[0], c, l, g, t))
CONSTRUCTION_WORKER(ConstructionVerticale, CalcDrtVerticale(e, in.x[0], in.y[0], c, l, g, t))

// ----- the commands that are not the common skeleton -----

int32_t RunConstructionHorizontale(CWnd* w, CEG* e, CSuperBase* d, CUndoRedo* u, int32_t l, int32_t g, int32_t t)
{
    // This command takes the undo object, and its row carries the closing 1 for saving its own
    // undo states. The flag and the forwarding belong together: the runners below that drop the
    // undo object have 0 in their rows.
    return ConstructionHorizontale(w, e, d, u, l, g, t);
}

// Same sequence as the horizontal runner, again with the undo object passed on and 1 in the row.
// DroiteDist, the third row with that flag, needs no adapter here and stands in the table directly
// as its own runner.
int32_t RunConstructionVerticale(CWnd* w, CEG* e, CSuperBase* d, CUndoRedo* u, int32_t l, int32_t g, int32_t t)
{
    return ConstructionVerticale(w, e, d, u, l, g, t);
}

// An adapter to the common runner signature: Mediatrice has no undo parameter, so the object is
// dropped and the row's flag is 0. The row still names a worker and a candidate count beside the
// runner, so a runner does not imply that the worker is null.
int32_t RunMediatrice(CWnd* w, CEG* e, CSuperBase* d, CUndoRedo* /*u*/, int32_t l, int32_t g, int32_t t)
{
    return Mediatrice(w, e, d, l, g, t);
}

// The row of this command has a null worker, so this runner is the only way to carry it out. The
// same holds for the three runners that follow. Code that goes through the table has to look at
// the runner before it uses the worker; every row has at least one of the two.
int32_t RunDroiteSurSegment(CWnd* w, CEG* e, CSuperBase* d, CUndoRedo* /*u*/, int32_t l, int32_t g, int32_t t)
{
    return ConstrDroiteSurSegment(w, e, d, l, g, t);
}

// The layer, group and line type end here because ConstrSelectionSeule does not take them. Its row
// asks for one pick and offers no candidates.
int32_t RunSelectionSeule(CWnd* w, CEG* e, CSuperBase* d, CUndoRedo* /*u*/, int32_t /*l*/, int32_t /*g*/, int32_t /*t*/)
{
    return ConstrSelectionSeule(w, e, d);
}

// The row asks for no input at all: its three input slots are empty, and it has neither a worker
// nor candidates.
int32_t RunSansEffet(CWnd* w, CEG* e, CSuperBase* d, CUndoRedo* /*u*/, int32_t /*l*/, int32_t /*g*/, int32_t /*t*/)
{
    return ConstrSansEffet(w, e, d);
}

// The drawing given to the runner is not passed on, so a caller cannot choose through that
// argument which drawing is worked on. The row has no inputs either, and it is the only one with
// -1 as its mode flag.
int32_t RunSupprConstructions(CWnd* w, CEG* e, CSuperBase* /*d*/, CUndoRedo* /*u*/, int32_t /*l*/, int32_t /*g*/,
                              int32_t /*t*/)
{
    return SupprConstructions(w, e);
}

// The common path of the commands generated below. There is no undo parameter here, so a command
// called by its function name hands no undo object to the skeleton, unlike a runner, which is
// given one.
int32_t RunBound(int32_t commandId, CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                 int32_t lineType)
{
    // The id must have a row in the table, because the result of the lookup is dereferenced at
    // once. Each id listed below has one, and removing a row means removing its command line too.
    return RunConstructionCommand(*FindConstructionBinding(commandId), window, engine, drawing, layer, group, lineType);
}
} // namespace

// name, id, mode flag, trace, trace name, inputs, minimum count, worker, candidates, runner,
// saves its own undo states, and the second id and mode flag of a command reached by two
const std::vector<ConstructionBinding>& ConstructionBindings()
{
    using In = ConstructionInput;
    using Trace = NullTraceStyle;
    // clang-format off
    static const std::vector<ConstructionBinding> bindings = {
        {"ConstrDivisionDistance", 32904, 16, Trace::Bare, "ConstrDivisionDistance", {{In::Point, 41446, 100}, {In::Point, 41447, 100}, {In::Count, 41505, 0}}, 0, ConstrDivisionDistanceWorker, 0, nullptr, 0},
        {"ConstrParallelePoint", 32910, 57, Trace::Bare, "ConstrParallelePoint", {{In::Pick, 41467, 1}, {In::Point, 0, 100}, {}}, 0, ConstrParallelePointWorker, 1, nullptr, 0},
        {"ConstrPerpendiculairePoint", 32913, 56, Trace::Bare, "ConstrPerpendiculairePoint", {{In::Pick, 41467, 1}, {In::Point, 0, 100}, {}}, 0, ConstrPerpendiculairePointWorker, 1, nullptr, 0},
        {"ConstrDroitesAngle", 32914, 55, Trace::Bare, "ConstrDroitesAngle", {{In::Pick, 41467, 1}, {In::Point, 0, 100}, {In::Value, 41492, 0}}, 0, ConstrDroitesAngleWorker, 2, nullptr, 0},
        {"ConstrBissectrices", 32915, 53, Trace::Bare, "ConstrBissectrices", {{In::Pick, 41467, 1}, {In::Pick, 41468, 1}, {}}, 0, ConstrBissectricesWorker, 2, nullptr, 0},
        {"ConstrDivisionAngle", 32916, 54, Trace::Bare, "ConstrDivisionAngle", {{In::Pick, 41467, 1}, {In::Pick, 41468, 1}, {In::Count, 32846, 0}}, 1, ConstrDivisionAngleWorker, 0, nullptr, 0},
        {"ConstrTangentesPointCercle", 32917, 59, Trace::Bare, "ConstrTangentesPointCercle", {{In::Pick, 41472, 5}, {In::Point, 0, 100}, {}}, 0, ConstrTangentesPointCercleWorker, 2, nullptr, 0},
        {"ConstrTangentesCercleDirection", 32918, 63, Trace::Bare, "ConstrTangentesCercleDirection", {{In::Pick, 41472, 5}, {In::Pick, 41467, 1}, {}}, 0, ConstrTangentesCercleDirectionWorker, 2, nullptr, 0},
        {"ConstrTangentes2Cercles", 32919, 58, Trace::Bare, "ConstrTangentes2Cercles", {{In::Pick, 41472, 5}, {In::Pick, 41473, 5}, {}}, 0, ConstrTangentes2CerclesWorker, 4, nullptr, 0},
        {"ConstrCrclPtDrtRay", 32920, 65, Trace::Bare, "ConstrCrclPtDrtRay", {{In::Point, 0, 100}, {In::Pick, 41523, 1}, {In::Value, 41477, 0}}, 0, ConstrCrclPtDrtRayWorker, 2, nullptr, 0},
        {"ConstrCrcl2PtsRay", 32922, 62, Trace::Bare, "ConstrCrcl2PtsRay", {{In::Point, 41446, 100}, {In::Point, 41447, 100}, {In::Value, 41477, 0}}, 0, ConstrCrcl2PtsRayWorker, 2, nullptr, 0},
        {"ConstrCrcl2PtsDrt", 32921, 61, Trace::Bare, "ConstrCrcl2PtsDrt", {{In::Point, 41446, 100}, {In::Point, 41447, 100}, {In::Pick, 41523, 1}}, 0, ConstrCrcl2PtsDrtWorker, 1, nullptr, 0},
        {"ConstrCrcl3Pts", 32923, 24, Trace::NamedEach, "ConstrCrcl3Pts", {{In::Point, 41446, 100}, {In::Point, 41447, 100}, {In::Point, 41475, 100}}, 0, ConstrCrcl3PtsWorker, 1, nullptr, 0},
        {"ConstrCrclCentreDrt", 32925, 50, Trace::Bare, "ConstrCrclCentreDrt", {{In::Pick, 41467, 1}, {In::Point, 41448, 100}, {}}, 0, ConstrCrclCentreDrtWorker, 1, nullptr, 0},
        {"ConstrCrclTgDrt", 32930, 51, Trace::Named, "ConstrCrclTgDrt", {{In::Pick, 41467, 1}, {In::Pick, 41468, 1}, {In::Value, 41477, 0}}, 0, ConstrCrclTgDrtWorker, 4, nullptr, 0},
        {"ConstrCrclDrtPtRay", 32926, 52, Trace::Bare, "ConstrCrclDrtPtRay", {{In::Pick, 41467, 1}, {In::Point, 41446, 100}, {In::Value, 41477, 0}}, 0, ConstrCrclDrtPtRayWorker, 2, nullptr, 0},
        {"ConstrCrclDrtCrclPt", 32943, 45, Trace::Bare, "ConstrCrclDrtCrclPt", {{In::Pick, 41467, 1}, {In::Pick, 41472, 5}, {In::Point, 0, 100}}, 0, ConstrCrclDrtCrclPtWorker, 4, nullptr, 0},
        {"ConstrCrclDrtCrclRay", 32942, 46, Trace::Bare, "ConstrCrclDrtCrclRay", {{In::Pick, 41467, 1}, {In::Pick, 41472, 5}, {In::Value, 41477, 0}}, 0, ConstrCrclDrtCrclRayWorker, 8, nullptr, 0},
        {"ConstrCrclTgDrt3Drts", 32950, 26, Trace::Named, "ConstrCrclTgDrt3Drts", {{In::Pick, 41467, 1}, {In::Pick, 41468, 1}, {In::Pick, 41469, 1}}, 0, ConstrCrclTgDrt3DrtsWorker, 4, nullptr, 0},
        {"ConstrCrclTgDrtPtsDrts", 32932, 23, Trace::Named, "ConstrCrclTgDrtPtsDrts", {{In::Pick, 41467, 1}, {In::Pick, 41468, 1}, {In::Point, 0, 100}}, 0, ConstrCrclTgDrtPtsDrtsWorker, 2, nullptr, 0},
        {"ConstrCrclTgDrtDrt2Pts", 32927, 29, Trace::Named, "ConstrCrclTgDrtDrt2Pts", {{In::Pick, 41467, 1}, {In::Point, 41446, 100}, {In::Point, 41447, 100}}, 0, ConstrCrclTgDrtDrt2PtsWorker, 2, nullptr, 0},
        {"ConstrCrclCentreCrcl", 32935, 64, Trace::Bare, "ConstrCrclCentreCrcl", {{In::Pick, 41472, 5}, {In::Point, 41448, 100}, {}}, 0, ConstrCrclCentreCrclWorker, 2, nullptr, 0},
        {"ConstrCrclCrcl2Pts", 32937, 67, Trace::Bare, "ConstrCrclCrcl2Pts", {{In::Pick, 41472, 5}, {In::Point, 41446, 100}, {In::Point, 41447, 100}}, 0, ConstrCrclCrcl2PtsWorker, 2, nullptr, 0},
        {"ConstrCrclCrclPtRay", 32936, 66, Trace::Bare, "ConstrCrclCrclPtRay", {{In::Pick, 41472, 5}, {In::Point, 0, 100}, {In::Value, 41477, 0}}, 0, ConstrCrclCrclPtRayWorker, 4, nullptr, 0},
        {"ConstrCrclTg2CrclsRay", 32939, 27, Trace::Named, "ConstrCrclTg2CrclsRay", {{In::Pick, 41472, 5}, {In::Pick, 41473, 5}, {In::Value, 41477, 0}}, 0, ConstrCrclTg2CrclsRayWorker, 8, nullptr, 0},
        {"ConstrCrcl2CrclsPt", 33062, 82, Trace::NamedEach, "ConstrCrcl2CrclsPt", {{In::Pick, 41472, 5}, {In::Pick, 41473, 5}, {In::Point, 0, 100}}, 0, ConstrCrcl2CrclsPtWorker, 4, nullptr, 0},
        {"ConstrCrclTg3Crcls", 32941, 28, Trace::Named, "ConstrCrclTg3Crcls", {{In::Pick, 41472, 5}, {In::Pick, 41473, 5}, {In::Pick, 41474, 5}}, 0, ConstrCrclTg3CrclsWorker, 8, nullptr, 0},
        {"ConstrCrclDrt2Crcls", 32947, 47, Trace::Bare, "ConstrCrclDrt2Crcls", {{In::Pick, 41467, 1}, {In::Pick, 41472, 5}, {In::Pick, 41473, 5}}, 0, ConstrCrclDrt2CrclsWorker, 16, nullptr, 0, 33053, 84},
        {"ConstrCrclDrtCrclCentreDrt", 32945, 48, Trace::Bare, "ConstrCrclDrtCrclCentreDrt", {{In::Pick, 41467, 1}, {In::Pick, 41472, 5}, {In::Pick, 41523, 1}}, 0, ConstrCrclDrtCrclCentreDrtWorker, 4, nullptr, 0, 33063, 83},
        {"ConstrCrcl2DrtsCrcl", 32946, 49, Trace::Bare, "ConstrCrcl2DrtsCrcl", {{In::Pick, 41467, 1}, {In::Pick, 41468, 1}, {In::Pick, 41472, 5}}, 0, ConstrCrcl2DrtsCrclWorker, 4, nullptr, 0, 33070, 85},
        {"DroiteDist", 32911, 25, Trace::Named, "Droite Dist", {{In::Pick, 41467, 1}, {}, {}}, 0, DroiteDistWorker, 2, DroiteDist, 1},
        {"ConstructionHorizontale", 32954, 41, Trace::Named, "Construction", {{In::Point, 41452, 80}, {}, {}}, 0, ConstructionHorizontaleWorker, 1, RunConstructionHorizontale, 1},
        {"ConstructionVerticale", 32956, 40, Trace::Named, "Construction", {{In::Point, 41452, 70}, {}, {}}, 0, ConstructionVerticaleWorker, 1, RunConstructionVerticale, 1},
        {"Mediatrice", 32909, 20, Trace::Named, "Mediatrice", {{In::Pick, 41467, 1}, {}, {}}, 0, MediatriceWorker, 1, RunMediatrice, 0},
        {"ConstrDroiteSurSegment", 32908, 19, Trace::Bare, "", {{In::Pick, 41467, 1}, {}, {}}, 0, nullptr, 1, RunDroiteSurSegment, 0},
        {"ConstrSelectionSeule", 32906, 18, Trace::Bare, "", {{In::Pick, 41467, 1}, {}, {}}, 0, nullptr, 0, RunSelectionSeule, 0},
        {"ConstrSansEffet", 32924, 60, Trace::Bare, "", {{}, {}, {}}, 0, nullptr, 0, RunSansEffet, 0},
        {"SupprConstructions", 32966, -1, Trace::Bare, "", {{}, {}, {}}, 0, nullptr, 0, RunSupprConstructions, 0},
    };
    // clang-format on
    return bindings;
}

// Unlike the workers and runners, these functions stand outside the unnamed namespace, so other
// source files can call them. The name and the id are tied together only by the line that uses the
// macro. A wrong id still compiles and runs the command of another row, which is easy to do where
// neighbours are out of order: ConstrCrcl2PtsRay is 32922 and ConstrCrcl2PtsDrt is 32921.
#define CONSTRUCTION_COMMAND(name, commandId)                                                                          \
    int32_t name(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group, int32_t lineType)       \
    {                                                                                                                  \
        return RunBound(commandId, window, engine, drawing, layer, group, lineType);                                   \
    }

// The list covers exactly the rows whose runner is null, in the order of the table. For example,
// ConstrCrclPtDrtRay passes 32920, its row asks for a point, a pick and a value, and its worker
// calls CalcCrclPtDrtRay for at most 2 candidates. Where a row has a second id, as with 32947 and
// 33053, the function uses the first. A new construction on the common path needs three entries
// that agree: a worker, a row and a line here with the same id. The rows of ConstrDivisionDistance
// and ConstrDivisionAngle give 0 candidates and take a count from the user instead.
CONSTRUCTION_COMMAND(ConstrDivisionDistance, 32904)
CONSTRUCTION_COMMAND(ConstrParallelePoint, 32910)
CONSTRUCTION_COMMAND(ConstrPerpendiculairePoint, 32913)
CONSTRUCTION_COMMAND(ConstrDroitesAngle, 32914)
CONSTRUCTION_COMMAND(ConstrBissectrices, 32915)
CONSTRUCTION_COMMAND(ConstrDivisionAngle, 32916)
CONSTRUCTION_COMMAND(ConstrTangentesPointCercle, 32917)
CONSTRUCTION_COMMAND(ConstrTangentesCercleDirection, 32918)
CONSTRUCTION_COMMAND(ConstrTangentes2Cercles, 32919)
CONSTRUCTION_COMMAND(ConstrCrclPtDrtRay, 32920)
CONSTRUCTION_COMMAND(ConstrCrcl2PtsRay, 32922)
CONSTRUCTION_COMMAND(ConstrCrcl2PtsDrt, 32921)
CONSTRUCTION_COMMAND(ConstrCrcl3Pts, 32923)
CONSTRUCTION_COMMAND(ConstrCrclCentreDrt, 32925)
CONSTRUCTION_COMMAND(ConstrCrclTgDrt, 32930)
CONSTRUCTION_COMMAND(ConstrCrclDrtPtRay, 32926)
CONSTRUCTION_COMMAND(ConstrCrclDrtCrclPt, 32943)
CONSTRUCTION_COMMAND(ConstrCrclDrtCrclRay, 32942)
CONSTRUCTION_COMMAND(ConstrCrclTgDrt3Drts, 32950)
CONSTRUCTION_COMMAND(ConstrCrclTgDrtPtsDrts, 32932)
CONSTRUCTION_COMMAND(ConstrCrclTgDrtDrt2Pts, 32927)
CONSTRUCTION_COMMAND(ConstrCrclCentreCrcl, 32935)
CONSTRUCTION_COMMAND(ConstrCrclCrcl2Pts, 32937)
CONSTRUCTION_COMMAND(ConstrCrclCrclPtRay, 32936)
CONSTRUCTION_COMMAND(ConstrCrclTg2CrclsRay, 32939)
CONSTRUCTION_COMMAND(ConstrCrcl2CrclsPt, 33062)
CONSTRUCTION_COMMAND(ConstrCrclTg3Crcls, 32941)
CONSTRUCTION_COMMAND(ConstrCrclDrt2Crcls, 32947)
CONSTRUCTION_COMMAND(ConstrCrclDrtCrclCentreDrt, 32945)
CONSTRUCTION_COMMAND(ConstrCrcl2DrtsCrcl, 32946)
