"""Arc length of the beam deflection curve by adaptive quadrature (scipy's quad).

usage: beam_arc_length.py OUT k span x0 x1 [x0 x1 ...]
The curve is F(x) = k (span^3 x - 2 span x^3 + x^4); one length per interval is written to OUT.
"""
import math
import sys

from scipy import integrate


def main():
    out, k, span = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
    bounds = [float(v) for v in sys.argv[4:]]

    def integrand(x):
        d = k * (span ** 3 - 6 * span * x * x + 4 * x ** 3)
        return math.sqrt(1 + d * d)

    with open(out, "w") as f:
        for x0, x1 in zip(bounds[0::2], bounds[1::2]):
            value, _ = integrate.quad(integrand, x0, x1, epsabs=1e-12, epsrel=1e-12)
            f.write(repr(value) + "\n")


main()
