#pragma once

class QProcess;

namespace Jov3DExporter
{
// Ends a running process: asks it to stop, kills it when it has not stopped within a short wait,
// and reaps it. True when it was running.
bool EndProcess(QProcess& process);
} // namespace Jov3DExporter
