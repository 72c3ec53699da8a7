// A product-data system's plug-in for the tests: it names the drawing after the user, in the work
// folder it is handed, and keeps what it was handed beside it ("<path>.args": one argument a
// line), so that a test can see what crossed the boundary.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

extern "C" __attribute__((visibility("default"))) int FichierNouveau(const char* workFolder, const char* computerName,
                                                                     const char* userName, char* path, int32_t pathSize,
                                                                     int32_t* reserved)
{
    if (workFolder == nullptr || computerName == nullptr || userName == nullptr || path == nullptr || pathSize <= 0)
        return 0;
    if (reserved != nullptr)
        *reserved = 0;
    const std::string answer = std::string(workFolder) + "sig-" + userName + ".des";
    if (answer.size() + 1 > static_cast<std::size_t>(pathSize))
        return 0;
    std::memcpy(path, answer.c_str(), answer.size() + 1);
    if (FILE* record = std::fopen((answer + ".args").c_str(), "w"))
    {
        std::fprintf(record, "%s\n%s\n%s\n", workFolder, computerName, userName);
        std::fclose(record);
    }
    return 1;
}

// The report: the drawing "report.des" of the work folder it is handed, whether it is there or
// not (the program opens it, or says it is missing).
extern "C" __attribute__((visibility("default"))) int Rapport(const char* workFolder, char* reportPath,
                                                              int reportPathSize)
{
    if (workFolder == nullptr || reportPath == nullptr || reportPathSize <= 0)
        return 0;
    const std::string answer = std::string(workFolder) + "report.des";
    if (answer.size() + 1 > static_cast<std::size_t>(reportPathSize))
        return 0;
    std::memcpy(reportPath, answer.c_str(), answer.size() + 1);
    return 1;
}
