/*
 * Compares a written picture with a reference by running a short Pillow script in a separate
 * Python process. The script prints one line of five fields, which is parsed back into the result.
 */
#include <TestSupport/PictureReadBack.h>

#include <TestSupport/RunProcess.h>

#include <sstream>

namespace TestSupport
{
PictureReadBack ReadBackWithPillow(const std::string& written, const std::string& reference)
{
    // load() forces a full decode, so damaged pixel data fails too, not just a bad header. Both
    // errors stay -1 when the sizes differ. The blurred error compares 3x3 averages, which softens
    // single-pixel differences.
    static const char* const script = R"(
import sys
from PIL import Image, ImageChops, ImageFilter, ImageStat
written = Image.open(sys.argv[1])
kind = written.format
written.load()
reference = Image.open(sys.argv[2]).convert('RGB')
ours = written.convert('RGB')
def mean_difference(a, b):
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3
error = blurred = -1
if ours.size == reference.size:
    error = mean_difference(ours, reference)
    blur = ImageFilter.BoxBlur(1)
    blurred = mean_difference(ours.filter(blur), reference.filter(blur))
print(kind, ours.size[0], ours.size[1], repr(error), repr(blurred), end='')
)";
    PictureReadBack result;
    std::string output;
    // A Python exception exits non-zero, and its traceback is in output.
    if (RunProcess({Python3(), "-c", script, written, reference}, output) != 0)
    {
        result.error = "Pillow (scripts/setup installs python3-pil) did not read " + written + ": " + output;
        return result;
    }
    std::istringstream in(output);
    result.read = static_cast<bool>(in >> result.format >> result.width >> result.height >> result.meanError >>
                                    result.blurredError);
    if (!result.read)
        result.error = "unexpected answer from Pillow: " + output;
    return result;
}
} // namespace TestSupport
