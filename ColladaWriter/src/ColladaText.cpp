/*
 * Formats numbers, colours, points and matrices as the blank-separated text COLLADA elements hold,
 * with FormatNumber behind each of them.
 */
#include <ColladaWriter/ColladaText.h>

#include <JovMFCUtilities/CConv.h>

namespace Collada
{
std::string FormatNumber(double value) { return CConv::Double2CString(value); }

std::string FormatColor(const float rgba[4])
{
    return FormatNumber(rgba[0]) + " " + FormatNumber(rgba[1]) + " " + FormatNumber(rgba[2]) + " " +
           FormatNumber(rgba[3]);
}

std::string VectorToString(const Vector_3& v)
{
    return FormatNumber(v.x()) + " " + FormatNumber(v.y()) + " " + FormatNumber(v.z());
}

std::string VectorToString(const Point_3& p) { return VectorToString(p - CGAL::ORIGIN); }

std::string MatrixToString(const Aff_transformation_3& T)
{
    // Written row by row with the translation ending each row: a shift by 5 along X gives the
    // values 1 0 0 5, 0 1 0 0, 0 0 1 0, 0 0 0 1.
    std::string text;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            if (!text.empty())
                text += ' ';
            text += FormatNumber(T.cartesian(i, j));
        }
    return text;
}
} // namespace Collada
