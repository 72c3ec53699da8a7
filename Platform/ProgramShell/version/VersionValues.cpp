// The version values of one program, compiled in from its build: with JOV_VERSION_TRANSLATION and
// its siblings defined the program has them, without them it has none.
#include <ProgramShell/FileVersionInfo.h>

#include <string>

#ifdef JOV_VERSION_TRANSLATION
const ProgramVersionValues* JovProgramVersionValues()
{
    static const ProgramVersionValues values = [] {
        ProgramVersionValues v;
        v.translations.push_back(JOV_VERSION_TRANSLATION);
        const std::pair<const char*, const char*> named[] = {
            {"CompanyName", JOV_VERSION_COMPANY},
            {"ProductName", JOV_VERSION_PRODUCT},
            {"InternalName", JOV_VERSION_INTERNAL},
            {"FileVersion", JOV_VERSION_FILE},
            {"ProductVersion", JOV_VERSION_PRODUCT_VERSION},
            {"FileDescription", JOV_VERSION_DESCRIPTION},
        };
        for (const auto& [name, text] : named)
            v.strings.emplace_back(VersionValueKey(JOV_VERSION_TRANSLATION, name), text);
        return v;
    }();
    return &values;
}
#else
const ProgramVersionValues* JovProgramVersionValues() { return nullptr; }
#endif
