#pragma once

class CDC;
class CEG;
class CSuperBase;

// Turns every Bezier chain and NURBS curve of curves (a list, or the database itself) into arcs
// and segments of database (Nurbs2Circles), under the status bar's progress indicator. With a
// device context and an engine each curve is erased from the screen first and its arcs drawn;
// a curve that stays is drawn again (highlighted when selected). Erased curves are left alone.
// True when at least one curve was converted; false without a database or a list.
bool GestBddCurvesToArcs(CSuperBase* database, CSuperBase* curves, CDC* dc, CEG* engine);
