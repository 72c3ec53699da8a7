#pragma once

// Numeric constants of the 2D geometry.
class JovConstants
{
public:
    virtual ~JovConstants() = default;

    // Two points are equal when both coordinate differences are strictly below this.
    static double Epsilon();
    // 2 asin(1), computed once.
    static double Pi();
};
