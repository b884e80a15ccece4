/*
 * Derives the colours of a light or dark interface scheme from one seed colour. The seed's CAM16
 * hue feeds the tonal palettes, except the error palette, which has its own. For each role the
 * specs table names a palette, a starting tone and a contrast to keep; TonalSpotScheme::tone()
 * adjusts the tone against the role's background, and solveToArgb() turns hue, chroma and tone
 * into sRGB. The solver tries Newton's method first and, for colours outside the gamut, searches
 * the surface of the RGB cube. Linear RGB, XYZ and luminance all run from 0 to 100 here, not 0 to
 * 1.
 */
#include "material_color.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace velto::color {

namespace {

constexpr double pi = std::numbers::pi;

// The reference rounds with JavaScript's Math.round: halves go up, also below zero.
double roundHalfUp(double x)
{
    // For -2.5 this gives -2, where std::round would give -3.
    return std::floor(x + 0.5);
}

double signum(double x)
{
    return x < 0 ? -1.0 : (x == 0 ? 0.0 : 1.0);
}

double clampDouble(double lo, double hi, double x)
{
    return x < lo ? lo : (x > hi ? hi : x);
}

double sanitizeDegrees(double degrees)
{
    // fmod keeps the sign of its argument, so -30 stays -30 here and needs the extra turn to
    // become 330; 725 becomes 5.
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

double lerp(double start, double stop, double amount)
{
    return (1.0 - amount) * start + amount * stop;
}

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

Vec3 multiply(const Vec3 &row, const Mat3 &m)
{
    // Each result is the dot product of the vector with one row of the matrix, so the matrices
    // must hold one output channel per row.
    return {row[0] * m[0][0] + row[1] * m[0][1] + row[2] * m[0][2],
            row[0] * m[1][0] + row[1] * m[1][1] + row[2] * m[1][2],
            row[0] * m[2][0] + row[1] * m[2][1] + row[2] * m[2][2]};
}

// --- sRGB, XYZ and L* ---------------------------------------------------------------------

constexpr Mat3 xyzToSrgb = {{{3.2413774792388685, -1.5376652402851851, -0.49885366846268053},
                             {-0.9691452513005321, 1.8758853451067872, 0.04156585616912061},
                             {0.05562093689691305, -0.20395524564742123, 1.0571799111220335}}};

Argb argbFromRgb(int r, int g, int b)
{
    // The alpha byte is always 0xFF, so no result is ever 0; findResultByJ() relies on this to use
    // 0 for failure. The masks would wrap 256 round to 0, so callers must pass channels already in
    // range.
    return 0xFF000000u | (Argb(r & 255) << 16) | (Argb(g & 255) << 8) | Argb(b & 255);
}

double linearized(int component)
{
    const double normalized = component / 255.0;
    // Near black, sRGB is a straight line instead of a power curve. The results run from 0 for
    // component 0 to 100 for component 255.
    if (normalized <= 0.040449936)
        return normalized / 12.92 * 100.0;
    return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

int delinearized(double component)
{
    const double normalized = component / 100.0;
    const double d = normalized <= 0.0031308 ? normalized * 12.92
                                             : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    // The clamp also takes in the slight overshoot that findResultByJ() lets through, such as
    // 100.005, which becomes 255.
    return static_cast<int>(clampDouble(0, 255, roundHalfUp(d * 255.0)));
}

Argb argbFromLinrgb(const Vec3 &linrgb)
{
    return argbFromRgb(delinearized(linrgb[0]), delinearized(linrgb[1]), delinearized(linrgb[2]));
}

double labF(double t)
{
    constexpr double e = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    // Below e a straight line replaces the cube root, whose slope has no limit at zero. The two
    // pieces meet at 6/29: kappa times e is 8, and (8 + 16) / 116 is 6/29.
    return t > e ? std::pow(t, 1.0 / 3.0) : (kappa * t + 16) / 116;
}

double labInvf(double ft)
{
    constexpr double e = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    const double ft3 = ft * ft * ft;
    // Testing the cube against e picks the same piece as labF() did, so the two functions undo
    // each other.
    return ft3 > e ? ft3 : (116 * ft - 16) / kappa;
}

double yFromLstar(double lstar)
{
    // L* 50 gives (66 / 116) cubed, about 0.184, so a mid tone has a luminance of only 18.4 out of
    // 100.
    return 100.0 * labInvf((lstar + 16.0) / 116.0);
}
double lstarFromY(double y)
{
    return labF(y / 100.0) * 116.0 - 16.0;
}

Argb argbFromLstar(double lstar)
{
    // The luminance weights add up to 1, so a grey whose three linear channels equal Y has exactly
    // that luminance.
    const int component = delinearized(yFromLstar(lstar));
    return argbFromRgb(component, component, component);
}

// --- CAM16 viewing conditions (the reference's defaults: D65, 50% grey background) --------

struct ViewingConditions {
    // makeDefaultViewingConditions() fills these by position, so their order must not change on
    // its own. n is the background's luminance relative to white, aw the achromatic response of
    // white, against which lightness is measured, fl the scaling for the light level, and rgbD the
    // channel factors that discount the tint of the white point.
    double n, aw, nbb, ncb, c, nc, fl, fLRoot, z;
    Vec3 rgbD;
};

ViewingConditions makeDefaultViewingConditions()
{
    const Vec3 whitePoint = {95.047, 100.0, 108.883};
    // Comes to about 11.7, from the luminance 18.4 of the mid-grey background.
    const double adaptingLuminance = (200.0 / pi) * yFromLstar(50.0) / 100.0;
    const double backgroundLstar = 50.0;
    const double surround = 2.0;
    // The white point goes through the same matrix that cam16FromArgb() applies to colours, and
    // the two copies of the coefficients must agree.
    const double rW
            = whitePoint[0] * 0.401288 + whitePoint[1] * 0.650173 + whitePoint[2] * -0.051461;
    const double gW
            = whitePoint[0] * -0.250268 + whitePoint[1] * 1.204414 + whitePoint[2] * 0.045854;
    const double bW
            = whitePoint[0] * -0.002079 + whitePoint[1] * 0.048952 + whitePoint[2] * 0.953127;
    // With a surround of 2.0, f is 1, which leads to c = 0.69 and nc = 1.
    const double f = 0.8 + surround / 10.0;
    const double c
            = f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
    // The degree of adaptation to the white point, about 0.85 here; the next line keeps it between
    // 0 and 1.
    double d = f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
    d = d > 1.0 ? 1.0 : (d < 0.0 ? 0.0 : d);
    const double nc = f;
    // At d = 1 the factors would bring white to 100 in every channel, and at d = 0 they would all
    // be 1 and leave the colour alone.
    const Vec3 rgbD
            = {d * (100.0 / rW) + 1.0 - d, d * (100.0 / gW) + 1.0 - d, d * (100.0 / bW) + 1.0 - d};
    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4F = 1.0 - k4;
    // k4 is tiny at this light level, so the cube root term decides the result, about 0.39.
    const double fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
    const double n = yFromLstar(backgroundLstar) / whitePoint[1];
    const double z = 1.48 + std::sqrt(n);
    const double nbb = 0.725 / std::pow(n, 0.2);
    const Vec3 rgbAFactors = {std::pow((fl * rgbD[0] * rW) / 100.0, 0.42),
                              std::pow((fl * rgbD[1] * gW) / 100.0, 0.42),
                              std::pow((fl * rgbD[2] * bW) / 100.0, 0.42)};
    const Vec3 rgbA = {(400.0 * rgbAFactors[0]) / (rgbAFactors[0] + 27.13),
                       (400.0 * rgbAFactors[1]) / (rgbAFactors[1] + 27.13),
                       (400.0 * rgbAFactors[2]) / (rgbAFactors[2] + 27.13)};
    // The same weighted sum and nbb factor as for a colour in cam16FromArgb(), so white itself
    // gets a lightness of 100.
    const double aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * nbb;
    return {n, aw, nbb, nbb, c, nc, fl, std::pow(fl, 0.25), z, rgbD};
}

const ViewingConditions &viewing()
{
    // Computed on the first call and only read afterwards.
    static const ViewingConditions vc = makeDefaultViewingConditions();
    return vc;
}

struct HueChroma {
    double hue;
    double chroma;
};

HueChroma cam16FromArgb(Argb argb)
{
    const ViewingConditions &vc = viewing();
    // The alpha byte is ignored: a translucent colour gives the same hue and chroma as an opaque
    // one.
    const double redL = linearized(int((argb >> 16) & 0xFF));
    const double greenL = linearized(int((argb >> 8) & 0xFF));
    const double blueL = linearized(int(argb & 0xFF));
    const double x = 0.41233895 * redL + 0.35762064 * greenL + 0.18051042 * blueL;
    const double y = 0.2126 * redL + 0.7152 * greenL + 0.0722 * blueL;
    const double z = 0.01932141 * redL + 0.11916382 * greenL + 0.95034478 * blueL;
    const double rC = 0.401288 * x + 0.650173 * y - 0.051461 * z;
    const double gC = -0.250268 * x + 1.204414 * y + 0.045854 * z;
    const double bC = -0.002079 * x + 0.048952 * y + 0.953127 * z;
    const double rD = vc.rgbD[0] * rC;
    const double gD = vc.rgbD[1] * gC;
    const double bD = vc.rgbD[2] * bC;
    // The power is taken of the absolute value, because a negative base with a fractional exponent
    // gives NaN; signum() puts the sign back below.
    const double rAF = std::pow((vc.fl * std::abs(rD)) / 100.0, 0.42);
    const double gAF = std::pow((vc.fl * std::abs(gD)) / 100.0, 0.42);
    const double bAF = std::pow((vc.fl * std::abs(bD)) / 100.0, 0.42);
    const double rA = (signum(rD) * 400.0 * rAF) / (rAF + 27.13);
    const double gA = (signum(gD) * 400.0 * gAF) / (gAF + 27.13);
    const double bA = (signum(bD) * 400.0 * bAF) / (bAF + 27.13);
    // a and b are the two opponent axes, roughly red against green and yellow against blue. Their
    // angle is the hue and their length feeds the chroma, so greys lie close to the origin.
    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    const double u = (20.0 * rA + 20.0 * gA + 21.0 * bA) / 20.0;
    const double p2 = (40.0 * rA + 20.0 * gA + bA) / 20.0;
    const double atanDegrees = (std::atan2(b, a) * 180.0) / pi;
    const double hue = sanitizeDegrees(atanDegrees);
    const double ac = p2 * vc.nbb;
    // Lightness relative to white: a response equal to vc.aw gives 100.
    const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    const double huePrime = hue < 20.14 ? hue + 360 : hue;
    const double eHue = 0.25 * (std::cos((huePrime * pi) / 180.0 + 2.0) + 3.8);
    const double p1 = (50000.0 / 13.0) * eHue * vc.nc * vc.ncb;
    // The added 0.305 keeps the denominator above zero for black, whose u is 0.
    const double t = (p1 * std::sqrt(a * a + b * b)) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    // Scaled by the lightness, so black, with j = 0, ends with chroma 0 too.
    const double chroma = alpha * std::sqrt(j / 100.0);
    return {hue, chroma};
}

// --- the HCT solver -----------------------------------------------------------------------

constexpr Mat3 scaledDiscountFromLinrgb
        = {{{0.001200833568784504, 0.002389694492170889, 0.0002795742885861124},
            {0.0005891086651375999, 0.0029785502573438758, 0.0003270666104008398},
            {0.00010146692491640572, 0.0005364214359186694, 0.0032979401770712076}}};

// The inverse of scaledDiscountFromLinrgb. Both matrices already contain the white point discount
// and the fl factor of the default viewing conditions, so a change in
// makeDefaultViewingConditions() calls for new values in both.
constexpr Mat3 linrgbFromScaledDiscount
        = {{{1373.2198709594231, -1100.4251190754821, -7.278681089101213},
            {-271.815969077903, 559.6580465940733, -32.46047482791194},
            {1.9622899599665666, -57.173814538844006, 308.7233197812385}}};

// The weights behind the luminance in lstarFromArgb(); a colour's dot product with them is its Y.
constexpr Vec3 yFromLinrgb = {0.2126, 0.7152, 0.0722};

// Linear RGB values (0..100) where a channel crosses from one 8-bit sRGB value to the next.
constexpr std::array<double, 255> criticalPlanes = {
        0.015176349177441876, 0.045529047532325624, 0.07588174588720938, 0.10623444424209313,
        0.13658714259697685,  0.16693984095186062,  0.19729253930674434, 0.2276452376616281,
        0.2579979360165119,   0.28835063437139563,  0.3188300904430532,  0.350925934958123,
        0.3848314933096426,   0.42057480301049466,  0.458183274052838,   0.4976837250274023,
        0.5391024159806381,   0.5824650784040898,   0.6277969426914107,  0.6751227633498623,
        0.7244668422128921,   0.775853049866786,    0.829304845476233,   0.8848452951698498,
        0.942497089126609,    1.0022825574869039,   1.0642236851973577,  1.1283421258858297,
        1.1946592148522128,   1.2631959812511864,   1.3339731595349034,  1.407011200216447,
        1.4823302800086415,   1.5599503113873272,   1.6398909516233677,  1.7221716113234105,
        1.8068114625156377,   1.8938294463134073,   1.9832442801866852,  2.075074464868551,
        2.1693382909216234,   2.2660538449872063,   2.36523901573795,    2.4669114995532007,
        2.5710888059345764,   2.6777882626779785,   2.7870270208169257,  2.898822059350997,
        3.0131901897720907,   3.1301480604002863,   3.2497121605402226,  3.3718988244681087,
        3.4967242352587946,   3.624204428461639,    3.754355295633311,   3.887192587735158,
        4.022731918402185,    4.160988767090289,    4.301978482107941,   4.445716283538092,
        4.592217266055746,    4.741496401646282,    4.893568542229298,   5.048448422192488,
        5.20615066083972,     5.3666897647573375,   5.5300801301023865,  5.696336044816294,
        5.865471690767354,    6.037501145825082,    6.212438385869475,   6.390297286737924,
        6.571091626112461,    6.7548350853498045,   6.941541251256611,   7.131223617812143,
        7.323895587840543,    7.5195704746346665,   7.7182615035334345,  7.919981813454504,
        8.124744458384042,    8.332562408825165,    8.543448553206703,   8.757415699253682,
        8.974476575321063,    9.194643831691977,    9.417930041841839,   9.644347703669503,
        9.873909240696694,    10.106627003236781,   10.342513269534024,  10.58158024687427,
        10.8238400726681,     11.069304815507364,   11.317986476196008,  11.569896988756009,
        11.825048221409341,   12.083451977536606,   12.345119996613247,  12.610063955123938,
        12.878295467455942,   13.149826086772048,   13.42466730586372,   13.702830557985108,
        13.984327217668513,   14.269168601521828,   14.55736596900856,   14.848930523210871,
        15.143873411576273,   15.44220572664832,    15.743938506781891,  16.04908273684337,
        16.35764934889634,    16.66964922287304,    16.985093187232053,  17.30399201960269,
        17.62635644741625,    17.95219714852476,    18.281524751807332,  18.614349837764564,
        18.95068293910138,    19.290534541298456,   19.633915083172692,  19.98083495742689,
        20.331304511189067,   20.685334046541502,   21.042933821039977,  21.404114048223256,
        21.76888489811322,    22.137256497705877,   22.50923893145328,   22.884842241736916,
        23.264076429332462,   23.6469514538663,     24.033477234264016,  24.42366364919083,
        24.817520537484558,   25.21505769858089,    25.61628489293138,   26.021211842414342,
        26.429848230738664,   26.842203703840827,   27.258287870275353,  27.678110301598522,
        28.10168053274597,    28.529008062403893,   28.96010235337422,   29.39497283293396,
        29.83362889318845,    30.276079891419332,   30.722335150426627,  31.172403958865512,
        31.62629557157785,    32.08401920991837,    32.54558406207592,   33.010999283389665,
        33.4802739966603,     33.953417292456834,   34.430438229418264,  34.911345834551085,
        35.39614910352207,    35.88485700094671,    36.37747846067349,   36.87402238606382,
        37.37449765026789,    37.87891309649659,    38.38727753828926,   38.89959975977785,
        39.41588851594697,    39.93615253289054,    40.460400508064545,  40.98864111053629,
        41.520882981230194,   42.05713473317016,    42.597404951718396,  43.141702194811224,
        43.6900349931913,     44.24241185063697,    44.798841244188324,  45.35933162437017,
        45.92389141541209,    46.49252901546552,    47.065252796817916,  47.64207110610409,
        48.22299226451468,    48.808024568002054,   49.3971762874833,    49.9904556690408,
        50.587870934119984,   51.189430279724725,   51.79514187861014,   52.40501387947288,
        53.0190544071392,     53.637271562750364,   54.259673423945976,  54.88626804504493,
        55.517063457223934,   56.15206766869424,    56.79128866487574,   57.43473440856916,
        58.08241284012621,    58.734331877617365,   59.39049941699807,   60.05092333227251,
        60.715611475655585,   61.38457167773311,    62.057811747619894,  62.7353394731159,
        63.417162620860914,   64.10328893648692,    64.79372614476921,   65.48848194977529,
        66.18756403501224,    66.89098006357258,    67.59873767827808,   68.31084450182222,
        69.02730813691093,    69.74813616640164,    70.47333615344107,   71.20291564160104,
        71.93688215501312,    72.67524319850172,    73.41800625771542,   74.16517879925733,
        74.9167682708136,     75.67278210128072,    76.43322770089146,   77.1981124613393,
        77.96744375590167,    78.74122893956174,    79.51947534912904,   80.30219030335869,
        81.08938110306934,    81.88105503125999,    82.67721935322541,   83.4778813166706,
        84.28304815182372,    85.09272707154808,    85.90692527145302,   86.72564993000343,
        87.54890820862819,    88.3767072518277,     89.2090541872801,    90.04595612594655,
        90.88742016217518,    91.73345337380438,    92.58406282226491,   93.43925555268066,
        94.29903859396902,    95.16341895893969,    96.03240364439274,   96.9059996312159,
        97.78421388448044,    98.6670533535366,     99.55452497210776,
};

double sanitizeRadians(double angle)
{
    // fmod would keep a negative sign, so four full turns are added first. That covers the
    // differences of hues passed in here, which stay well above -8 pi.
    return std::fmod(angle + pi * 8, pi * 2);
}

double trueDelinearized(double component)
{
    const double normalized = component / 100.0;
    const double d = normalized <= 0.0031308 ? normalized * 12.92
                                             : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    // Unlike delinearized(), the result is neither rounded nor clamped, so bisectToLimit() can
    // tell on which side of an 8-bit step a value lies.
    return d * 255.0;
}

double chromaticAdaptation(double component)
{
    // No fl factor appears here, unlike in cam16FromArgb(), because the matrix applied beforehand
    // already includes it.
    const double af = std::pow(std::abs(component), 0.42);
    return signum(component) * 400.0 * af / (af + 27.13);
}

double hueOf(const Vec3 &linrgb)
{
    // Gives the hue that cam16FromArgb() would find, but in radians from -pi to pi and straight
    // from linear RGB, so nothing is lost to 8-bit rounding.
    const Vec3 scaled = multiply(linrgb, scaledDiscountFromLinrgb);
    const double rA = chromaticAdaptation(scaled[0]);
    const double gA = chromaticAdaptation(scaled[1]);
    const double bA = chromaticAdaptation(scaled[2]);
    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    return std::atan2(b, a);
}

bool areInCyclicOrder(double a, double b, double c)
{
    // True if, turning upwards from a, b is met before c. Measuring both from a makes the wrap
    // harmless: for 350, 10 and 30 degrees it compares 20 with 40 and gives true.
    return sanitizeRadians(b - a) < sanitizeRadians(c - a);
}

Vec3 setCoordinate(const Vec3 &source, double coordinate, const Vec3 &target, int axis)
{
    // The two points must differ along the axis, or this divides by zero. As the result lies on
    // the line between them, it keeps their luminance when both have the same one.
    const double t = (coordinate - source[axis]) / (target[axis] - source[axis]);
    return {source[0] + (target[0] - source[0]) * t, source[1] + (target[1] - source[1]) * t,
            source[2] + (target[2] - source[2]) * t};
}

bool isBounded(double x)
{
    return 0.0 <= x && x <= 100.0;
}

// The nth of the 12 edges of the RGB cube, cut by the plane of constant luminance y.
std::optional<Vec3> nthVertex(double y, int n)
{
    const double kR = yFromLinrgb[0], kG = yFromLinrgb[1], kB = yFromLinrgb[2];
    // n picks the channel that runs along the edge, in groups of four, and coordA and coordB place
    // the other two at 0 or 100. For n = 5 they are 0 and 100, the edge with red 100 and blue 0;
    // at y = 50 it is cut at green (50 - 21.26) / 0.7152, about 40.2.
    const double coordA = n % 4 <= 1 ? 0.0 : 100.0;
    const double coordB = n % 2 == 0 ? 0.0 : 100.0;
    if (n < 4) {
        const double r = (y - coordA * kG - coordB * kB) / kR;
        // A value outside 0 to 100 means that the plane misses this edge.
        return isBounded(r) ? std::optional<Vec3>(Vec3 {r, coordA, coordB}) : std::nullopt;
    }
    if (n < 8) {
        const double g = (y - coordB * kR - coordA * kB) / kG;
        return isBounded(g) ? std::optional<Vec3>(Vec3 {coordB, g, coordA}) : std::nullopt;
    }
    const double b = (y - coordA * kR - coordB * kG) / kB;
    return isBounded(b) ? std::optional<Vec3>(Vec3 {coordA, coordB, b}) : std::nullopt;
}

std::array<Vec3, 2> bisectToSegment(double y, double targetHue)
{
    // -1 lies outside the cube and stands for no vertex found yet.
    Vec3 left = {-1.0, -1.0, -1.0};
    Vec3 right = left;
    double leftHue = 0.0;
    double rightHue = 0.0;
    bool initialized = false;
    bool uncut = true;
    for (int n = 0; n < 12; n++) {
        const std::optional<Vec3> mid = nthVertex(y, n);
        if (!mid)
            continue;
        const double midHue = hueOf(*mid);
        if (!initialized) {
            // The first vertex serves as both ends, so the segment still stands for the full
            // circle of hues.
            left = right = *mid;
            leftHue = rightHue = midHue;
            initialized = true;
            continue;
        }
        // With both ends equal the order test cannot work, so uncut lets the second vertex through
        // untested. After that, only vertices between the two ends can narrow the segment.
        if (uncut || areInCyclicOrder(leftHue, midHue, rightHue)) {
            uncut = false;
            // Keeps the part that holds the target hue. Going from left to right always means
            // increasing hue, and the search below relies on that.
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = *mid;
                rightHue = midHue;
            } else {
                left = *mid;
                leftHue = midHue;
            }
        }
    }
    return {left, right};
}

Vec3 bisectToLimit(double y, double targetHue)
{
    auto [left, right] = bisectToSegment(y, targetHue);
    double leftHue = hueOf(left);
    for (int axis = 0; axis < 3; axis++) {
        // A channel that is equal at both ends has nothing to search, and setCoordinate() would
        // divide by zero on it.
        if (left[axis] == right[axis])
            continue;
        double lPlane;
        double rPlane;
        if (left[axis] < right[axis]) {
            // Plane i separates the 8-bit values i and i + 1, at i + 0.5. For a left value of
            // 100.3 the floor of 99.8 gives plane 99, at 99.5, and for a right value of 120.2 the
            // ceiling gives plane 120, at 120.5, so the two planes enclose the segment. The other
            // branch does the same for a falling channel.
            lPlane = std::floor(trueDelinearized(left[axis]) - 0.5);
            rPlane = std::ceil(trueDelinearized(right[axis]) - 0.5);
        } else {
            lPlane = std::ceil(trueDelinearized(left[axis]) - 0.5);
            rPlane = std::floor(trueDelinearized(right[axis]) - 0.5);
        }
        // Eight halvings are enough for 255 planes. Once the planes are neighbours, a finer cut
        // would hardly change the channel's 8-bit value.
        for (int i = 0; i < 8; i++) {
            if (std::abs(rPlane - lPlane) <= 1)
                break;
            // The plane numbers run from -1 to 255 and differ by at least 2 here, so the floor of
            // their middle lies strictly between them and is a valid index from 0 to 254.
            const double mPlane = std::floor((lPlane + rPlane) / 2.0);
            const Vec3 mid = setCoordinate(left, criticalPlanes[std::size_t(mPlane)], right, axis);
            const double midHue = hueOf(mid);
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rPlane = mPlane;
            } else {
                // Moving the left end also moves the point the hue order is measured from, so
                // leftHue has to follow. The right hue is not used in this search and is not kept.
                left = mid;
                leftHue = midHue;
                lPlane = mPlane;
            }
        }
    }
    // The ends are now close together, and their midpoint still has luminance y, because both lie
    // on the same plane.
    return {(left[0] + right[0]) / 2, (left[1] + right[1]) / 2, (left[2] + right[2]) / 2};
}

double inverseChromaticAdaptation(double adapted)
{
    const double adaptedAbs = std::abs(adapted);
    // Solves the formula in chromaticAdaptation() for its power term. That formula only approaches
    // 400, so an input above 400 makes the quotient negative; the max turns it into 0 before pow()
    // could return NaN.
    const double base = std::max(0.0, 27.13 * adaptedAbs / (400.0 - adaptedAbs));
    return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

// Newton's method on J for a colour inside the gamut; 0 when the request lies outside it.
Argb findResultByJ(double hueRadians, double chroma, double y)
{
    const ViewingConditions &vc = viewing();
    // A first guess that the loop refines: a luminance of 25 starts at 55.
    double j = std::sqrt(y) * 11.0;
    // This and the next four values do not depend on J, so they stay outside the loop.
    const double tInnerCoeff = 1 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double hSin = std::sin(hueRadians);
    const double hCos = std::cos(hueRadians);
    for (int round = 0; round < 5; round++) {
        const double jNormalized = j / 100.0;
        // Grey or black takes 0 here, which avoids dividing by a zero root.
        const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jNormalized);
        const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
        const double ac = vc.aw * std::pow(jNormalized, 1.0 / vc.c / vc.z);
        const double p2 = ac / vc.nbb;
        // Turns the formula for t in cam16FromArgb() round. With the hue fixed, a and b are the
        // cosine and sine times one common length, gamma, which is 0 for a grey.
        const double gamma
                = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos;
        const double b = gamma * hSin;
        // Solves the equations for p2, a and b in cam16FromArgb() for the three adapted channels.
        const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        const Vec3 scaled = {inverseChromaticAdaptation(rA), inverseChromaticAdaptation(gA),
                             inverseChromaticAdaptation(bA)};
        const Vec3 linrgb = multiply(scaled, linrgbFromScaledDiscount);
        // A negative channel cannot be shown in sRGB, so the search stops and the caller falls
        // back to bisectToLimit().
        if (linrgb[0] < 0 || linrgb[1] < 0 || linrgb[2] < 0)
            return 0;
        const double fnj = yFromLinrgb[0] * linrgb[0] + yFromLinrgb[1] * linrgb[1]
                + yFromLinrgb[2] * linrgb[2];
        if (fnj <= 0)
            return 0;
        // The fifth round takes what it has, even if the luminance is still off by more than
        // 0.002. The limit of 100.01 leaves room for rounding near white.
        if (round == 4 || std::abs(fnj - y) < 0.002) {
            if (linrgb[0] > 100.01 || linrgb[1] > 100.01 || linrgb[2] > 100.01)
                return 0;
            return argbFromLinrgb(linrgb);
        }
        // A Newton step that treats luminance as growing with the square of J, so its slope is 2 *
        // fnj / j. If fnj is twice the target, J shrinks to three quarters.
        j = j - (fnj - y) * j / (2 * fnj);
    }
    return 0;
}

// --- contrast -----------------------------------------------------------------------------

double ratioOfYs(double y1, double y2)
{
    // Sorting the two first makes the ratio independent of the argument order and at least 1.
    const double lighter = y1 > y2 ? y1 : y2;
    const double darker = lighter == y2 ? y1 : y2;
    // White on black gives 105 / 5 = 21, the highest ratio two tones can have.
    return (lighter + 5.0) / (darker + 5.0);
}

double lighterTone(double tone, double ratio)
{
    if (tone < 0.0 || tone > 100.0)
        return -1.0;
    const double darkY = yFromLstar(tone);
    // Solves the ratio formula for the lighter side. For tone 0 and a ratio of 4.5, lightY is 4.5
    // * 5 - 5 = 17.5, which is tone 48.9 and, with the margin below, 49.3.
    const double lightY = ratio * (darkY + 5.0) - 5.0;
    const double realContrast = ratioOfYs(lightY, darkY);
    if (realContrast < ratio && std::abs(realContrast - ratio) > 0.04)
        return -1;
    // The extra 0.4 puts the tone slightly beyond the exact solution, so a small rounding loss
    // does not miss the ratio. A result over 100 means that not even white is light enough, and -1
    // says so.
    const double value = lstarFromY(lightY) + 0.4;
    return value < 0 || value > 100 ? -1 : value;
}

double darkerTone(double tone, double ratio)
{
    if (tone < 0.0 || tone > 100.0)
        return -1.0;
    const double lightY = yFromLstar(tone);
    // This can go below zero: for tone 50 and a ratio of 7 it is 23.4 / 7 - 5, about -1.7. The
    // ratio computed from it still looks right, and the range check at the end is what turns it
    // into -1.
    const double darkY = ((lightY + 5.0) / ratio) - 5.0;
    const double realContrast = ratioOfYs(lightY, darkY);
    if (realContrast < ratio && std::abs(realContrast - ratio) > 0.04)
        return -1;
    const double value = lstarFromY(darkY) - 0.4;
    return value < 0 || value > 100 ? -1 : value;
}

double lighterUnsafe(double tone, double ratio)
{
    const double safe = lighterTone(tone, ratio);
    // Falls back to white when no tone is light enough, so the result may miss the ratio;
    // foregroundTone() therefore measures what was really reached.
    return safe < 0.0 ? 100.0 : safe;
}

double darkerUnsafe(double tone, double ratio)
{
    const double safe = darkerTone(tone, ratio);
    // Black is the fallback on this side, with the same condition for the caller.
    return safe < 0.0 ? 0.0 : safe;
}

bool tonePrefersLightForeground(double tone)
{
    // The switch lies at 59.5: a tone of 59.4 rounds to 59 and prefers light, while 59.5 rounds to
    // 60 and prefers dark.
    return roundHalfUp(tone) < 60.0;
}

// The tone that reaches a contrast ratio against a background tone, on the side that suits it.
double foregroundTone(double bgTone, double ratio)
{
    const double lighter = lighterUnsafe(bgTone, ratio);
    const double darker = darkerUnsafe(bgTone, ratio);
    // Measured again, because either candidate may be a fallback that does not reach the ratio.
    const double lighterRatio = contrastRatioOfTones(lighter, bgTone);
    const double darkerRatio = contrastRatioOfTones(darker, bgTone);
    if (tonePrefersLightForeground(bgTone)) {
        // When both sides miss the ratio by nearly the same amount, the preferred light side is
        // kept even if dark is slightly better.
        const bool negligibleDifference = std::abs(lighterRatio - darkerRatio) < 0.1
                && lighterRatio < ratio && darkerRatio < ratio;
        return lighterRatio >= ratio || lighterRatio >= darkerRatio || negligibleDifference
                ? lighter
                : darker;
    }
    // Dark wins whenever it reaches the ratio, even if light would contrast more; only when dark
    // falls short does the better of the two count.
    return darkerRatio >= ratio || darkerRatio >= lighterRatio ? darker : lighter;
}

// --- the roles of the scheme --------------------------------------------------------------

struct ContrastCurve {
    // The values at contrast levels -1, 0, 0.5 and 1. get() interpolates in between and holds the
    // end values outside: accentCurve at level 0.25 lies halfway between 4.5 and 7, at 5.75.
    double low, normal, medium, high;
    double get(double level) const
    {
        if (level <= -1.0)
            return low;
        if (level < 0.0)
            return lerp(low, normal, (level - (-1)) / 1);
        if (level < 0.5)
            return lerp(normal, medium, (level - 0) / 0.5);
        if (level < 1.0)
            return lerp(medium, high, (level - 0.5) / 0.5);
        return high;
    }
};

constexpr ContrastCurve fixed(double tone)
{
    // The same value at every contrast level, for roles whose starting tone does not react to it.
    return {tone, tone, tone, tone};
}

enum class Palette { Primary, Secondary, Tertiary, Neutral, NeutralVariant, Error };

// Which role a colour must stand out against. HighestSurface is surfaceBright in a dark scheme
// and surfaceDim in a light one.
enum class Against {
    Nothing,
    HighestSurface,
    Background,
    InverseSurface,
    Primary,
    PrimaryContainer,
    Secondary,
    SecondaryContainer,
    Tertiary,
    TertiaryContainer,
    Error,
    ErrorContainer
};

// One row of the specs table. The tone curves give the starting tone for dark and light, and the
// contrast curve gives the ratio to hold against the role named by against. A pair is worked out
// together and takes its own path through TonalSpotScheme::tone().
struct RoleSpec {
    Palette palette;
    ContrastCurve darkTone;
    ContrastCurve lightTone;
    bool isBackground;
    Against against;
    ContrastCurve contrast;
    // A container and its accent keep a tone distance of 10, the container nearer the surface.
    Role pairContainer;
    // Both rows of a pair name the same two roles in the same order, so tone() reaches the same
    // two tones whichever of them it is asked for.
    Role pairAccent;
};

// Goes with Against::Nothing, where tone() returns before it reads the contrast curve.
constexpr ContrastCurve noCurve = {0, 0, 0, 0};
// Not a real role, so it must not be passed to specOf().
constexpr Role noPair = Role::Count;
constexpr ContrastCurve accentCurve = {3, 4.5, 7, 7};
constexpr ContrastCurve onAccentCurve = {4.5, 7, 11, 21};
constexpr ContrastCurve containerCurve = {1, 1, 3, 4.5};
constexpr ContrastCurve onContainerCurve = {3, 4.5, 7, 11};

// specOf() indexes this by the role's number, so the rows must stand in the order of the Role
// enum. Rows missing at the end would be filled with zeros without a compile error.
constexpr std::array<RoleSpec, roleCount> specs = {{
        // primary, onPrimary, primaryContainer, onPrimaryContainer
        {Palette::Primary, fixed(80), fixed(40), true, Against::HighestSurface, accentCurve,
         Role::PrimaryContainer, Role::Primary},
        {Palette::Primary, fixed(20), fixed(100), false, Against::Primary, onAccentCurve, noPair,
         noPair},
        {Palette::Primary, fixed(30), fixed(90), true, Against::HighestSurface, containerCurve,
         Role::PrimaryContainer, Role::Primary},
        {Palette::Primary, fixed(90), fixed(30), false, Against::PrimaryContainer, onContainerCurve,
         noPair, noPair},
        // secondary
        {Palette::Secondary, fixed(80), fixed(40), true, Against::HighestSurface, accentCurve,
         Role::SecondaryContainer, Role::Secondary},
        {Palette::Secondary, fixed(20), fixed(100), false, Against::Secondary, onAccentCurve,
         noPair, noPair},
        {Palette::Secondary, fixed(30), fixed(90), true, Against::HighestSurface, containerCurve,
         Role::SecondaryContainer, Role::Secondary},
        {Palette::Secondary, fixed(90), fixed(30), false, Against::SecondaryContainer,
         onContainerCurve, noPair, noPair},
        // tertiary
        {Palette::Tertiary, fixed(80), fixed(40), true, Against::HighestSurface, accentCurve,
         Role::TertiaryContainer, Role::Tertiary},
        {Palette::Tertiary, fixed(20), fixed(100), false, Against::Tertiary, onAccentCurve, noPair,
         noPair},
        {Palette::Tertiary, fixed(30), fixed(90), true, Against::HighestSurface, containerCurve,
         Role::TertiaryContainer, Role::Tertiary},
        {Palette::Tertiary, fixed(90), fixed(30), false, Against::TertiaryContainer,
         onContainerCurve, noPair, noPair},
        // error
        {Palette::Error, fixed(80), fixed(40), true, Against::HighestSurface, accentCurve,
         Role::ErrorContainer, Role::Error},
        {Palette::Error, fixed(20), fixed(100), false, Against::Error, onAccentCurve, noPair,
         noPair},
        {Palette::Error, fixed(30), fixed(90), true, Against::HighestSurface, containerCurve,
         Role::ErrorContainer, Role::Error},
        {Palette::Error, fixed(90), fixed(30), false, Against::ErrorContainer, onContainerCurve,
         noPair, noPair},
        // background, onBackground
        {Palette::Neutral, fixed(6), fixed(98), true, Against::Nothing, noCurve, noPair, noPair},
        {Palette::Neutral,
         fixed(90),
         fixed(10),
         false,
         Against::Background,
         {3, 3, 4.5, 7},
         noPair,
         noPair},
        // surface, onSurface, surfaceVariant, onSurfaceVariant
        {Palette::Neutral, fixed(6), fixed(98), true, Against::Nothing, noCurve, noPair, noPair},
        {Palette::Neutral, fixed(90), fixed(10), false, Against::HighestSurface, onAccentCurve,
         noPair, noPair},
        {Palette::NeutralVariant, fixed(30), fixed(90), true, Against::Nothing, noCurve, noPair,
         noPair},
        {Palette::NeutralVariant, fixed(80), fixed(30), false, Against::HighestSurface,
         onContainerCurve, noPair, noPair},
        // surfaceDim, surfaceBright, the five surface containers
        {Palette::Neutral,
         fixed(6),
         {87, 87, 80, 75},
         true,
         Against::Nothing,
         noCurve,
         noPair,
         noPair},
        {Palette::Neutral,
         {24, 24, 29, 34},
         fixed(98),
         true,
         Against::Nothing,
         noCurve,
         noPair,
         noPair},
        {Palette::Neutral,
         {4, 4, 2, 0},
         fixed(100),
         true,
         Against::Nothing,
         noCurve,
         noPair,
         noPair},
        {Palette::Neutral,
         {10, 10, 11, 12},
         {96, 96, 96, 95},
         true,
         Against::Nothing,
         noCurve,
         noPair,
         noPair},
        {Palette::Neutral,
         {12, 12, 16, 20},
         {94, 94, 92, 90},
         true,
         Against::Nothing,
         noCurve,
         noPair,
         noPair},
        {Palette::Neutral,
         {17, 17, 21, 25},
         {92, 92, 88, 85},
         true,
         Against::Nothing,
         noCurve,
         noPair,
         noPair},
        {Palette::Neutral,
         {22, 22, 26, 30},
         {90, 90, 84, 80},
         true,
         Against::Nothing,
         noCurve,
         noPair,
         noPair},
        // outline, outlineVariant
        {Palette::NeutralVariant,
         fixed(60),
         fixed(50),
         false,
         Against::HighestSurface,
         {1.5, 3, 4.5, 7},
         noPair,
         noPair},
        {Palette::NeutralVariant, fixed(30), fixed(80), false, Against::HighestSurface,
         containerCurve, noPair, noPair},
        // inverseSurface, inverseOnSurface, inversePrimary
        {Palette::Neutral, fixed(90), fixed(20), true, Against::Nothing, noCurve, noPair, noPair},
        {Palette::Neutral, fixed(20), fixed(95), false, Against::InverseSurface, onAccentCurve,
         noPair, noPair},
        {Palette::Primary, fixed(40), fixed(80), false, Against::InverseSurface, accentCurve,
         noPair, noPair},
        // scrim, shadow, surfaceTint
        {Palette::Neutral, fixed(0), fixed(0), false, Against::Nothing, noCurve, noPair, noPair},
        {Palette::Neutral, fixed(0), fixed(0), false, Against::Nothing, noCurve, noPair, noPair},
        {Palette::Primary, fixed(80), fixed(40), true, Against::Nothing, noCurve, noPair, noPair},
}};

const RoleSpec &specOf(Role role)
{
    // There is no range check; Role::Count would read past the end of the table.
    return specs[std::size_t(role)];
}

std::optional<Role> backgroundRole(Against against, bool dark)
{
    // Without a default label, a compiler can warn when a new Against value has no case here.
    switch (against) {
    case Against::Nothing:
        return std::nullopt;
    case Against::HighestSurface:
        return dark ? Role::SurfaceBright : Role::SurfaceDim;
    case Against::Background:
        return Role::Background;
    case Against::InverseSurface:
        return Role::InverseSurface;
    case Against::Primary:
        return Role::Primary;
    case Against::PrimaryContainer:
        return Role::PrimaryContainer;
    case Against::Secondary:
        return Role::Secondary;
    case Against::SecondaryContainer:
        return Role::SecondaryContainer;
    case Against::Tertiary:
        return Role::Tertiary;
    case Against::TertiaryContainer:
        return Role::TertiaryContainer;
    case Against::Error:
        return Role::Error;
    case Against::ErrorContainer:
        return Role::ErrorContainer;
    }
    return std::nullopt;
}

} // namespace

Hct Hct::fromArgb(Argb argb)
{
    // The tone is the L* of the colour, not the CAM16 lightness computed along with hue and
    // chroma.
    const HueChroma cam = cam16FromArgb(argb);
    return {cam.hue, cam.chroma, lstarFromArgb(argb), argb};
}

Hct Hct::from(double hue, double chroma, double tone)
{
    // Goes through the solved colour and back, so the fields describe what sRGB can really show;
    // the chroma may come out lower than requested.
    return fromArgb(solveToArgb(hue, chroma, tone));
}

double lstarFromArgb(Argb argb)
{
    const double y = 0.2126 * linearized(int((argb >> 16) & 0xFF))
            + 0.7152 * linearized(int((argb >> 8) & 0xFF)) + 0.0722 * linearized(int(argb & 0xFF));
    return 116.0 * labF(y / 100.0) - 16.0;
}

Argb solveToArgb(double hueDegrees, double chroma, double lstar)
{
    // Without chroma, or at black or white, the hue has no effect, so a grey of the right
    // lightness is the answer and the solver is skipped.
    if (chroma < 0.0001 || lstar < 0.0001 || lstar > 99.9999)
        return argbFromLstar(lstar);
    hueDegrees = sanitizeDegrees(hueDegrees);
    const double hueRadians = hueDegrees / 180 * pi;
    const double y = yFromLstar(lstar);
    const Argb exact = findResultByJ(hueRadians, chroma, y);
    // Every solved colour has an alpha of 0xFF, so black is not mistaken for a failure.
    if (exact != 0)
        return exact;
    // Here the requested chroma is beyond what sRGB offers at this hue and luminance. Those two
    // are kept and the chroma is lowered to the edge of the gamut.
    return argbFromLinrgb(bisectToLimit(y, hueRadians));
}

double contrastRatioOfTones(double toneA, double toneB)
{
    // Tones outside 0 to 100 count as black or white, which keeps the ratio between 1 and 21.
    toneA = clampDouble(0.0, 100.0, toneA);
    toneB = clampDouble(0.0, 100.0, toneB);
    return ratioOfYs(yFromLstar(toneA), yFromLstar(toneB));
}

Argb TonalPalette::tone(double tone) const
{
    // Tone 99 of a yellow hue comes out greenish when solved directly; the average of its
    // neighbours looks right.
    if (tone == 99 && m_hue >= 105 && m_hue < 125) {
        // These calls go one level deep only, since neither 98 nor 100 meets the condition above.
        const Argb a = this->tone(98);
        const Argb b = this->tone(100);
        auto average = [&](int shift) {
            // Averages one channel at a time, with halves going up: 254 and 255 give 255.
            return int(roundHalfUp(((int(a >> shift) & 0xFF) + (int(b >> shift) & 0xFF)) / 2.0));
        };
        return argbFromRgb(average(16), average(8), average(0));
    }
    return solveToArgb(m_hue, m_chroma, tone);
}

const std::array<std::string_view, roleCount> &roleNames()
{
    // In the same order as the rows of specs, so a role added in one place needs its entry at the
    // same position in the other. The views point to string literals and stay valid for the whole
    // run.
    static const std::array<std::string_view, roleCount> names = {"primary",
                                                                  "onPrimary",
                                                                  "primaryContainer",
                                                                  "onPrimaryContainer",
                                                                  "secondary",
                                                                  "onSecondary",
                                                                  "secondaryContainer",
                                                                  "onSecondaryContainer",
                                                                  "tertiary",
                                                                  "onTertiary",
                                                                  "tertiaryContainer",
                                                                  "onTertiaryContainer",
                                                                  "error",
                                                                  "onError",
                                                                  "errorContainer",
                                                                  "onErrorContainer",
                                                                  "background",
                                                                  "onBackground",
                                                                  "surface",
                                                                  "onSurface",
                                                                  "surfaceVariant",
                                                                  "onSurfaceVariant",
                                                                  "surfaceDim",
                                                                  "surfaceBright",
                                                                  "surfaceContainerLowest",
                                                                  "surfaceContainerLow",
                                                                  "surfaceContainer",
                                                                  "surfaceContainerHigh",
                                                                  "surfaceContainerHighest",
                                                                  "outline",
                                                                  "outlineVariant",
                                                                  "inverseSurface",
                                                                  "inverseOnSurface",
                                                                  "inversePrimary",
                                                                  "scrim",
                                                                  "shadow",
                                                                  "surfaceTint"};
    return names;
}

TonalSpotScheme::TonalSpotScheme(Argb seed, Brightness brightness, double contrastLevel)
    : m_dark(brightness == Brightness::Dark), m_contrast(contrastLevel)
{
    // Only the hue of the seed is used. Its chroma and lightness have no influence, so a pale and
    // a strong colour of equal hue give the same scheme.
    const double hue = Hct::fromArgb(seed).hue;
    m_primary = TonalPalette(hue, 36.0);
    m_secondary = TonalPalette(hue, 16.0);
    // The sum can pass a full turn: a seed hue of 330 gives 30.
    m_tertiary = TonalPalette(sanitizeDegrees(hue + 60.0), 24.0);
    m_neutral = TonalPalette(hue, 6.0);
    m_neutralVariant = TonalPalette(hue, 8.0);
    // Independent of the seed, so error colours look alike in every scheme.
    m_error = TonalPalette(25.0, 84.0);
}

const TonalPalette &TonalSpotScheme::paletteOf(Role role) const
{
    switch (specOf(role).palette) {
    case Palette::Primary:
        return m_primary;
    case Palette::Secondary:
        return m_secondary;
    case Palette::Tertiary:
        return m_tertiary;
    case Palette::Neutral:
        return m_neutral;
    case Palette::NeutralVariant:
        return m_neutralVariant;
    case Palette::Error:
        return m_error;
    }
    return m_neutral;
}

double TonalSpotScheme::tone(Role role) const
{
    const RoleSpec &spec = specOf(role);
    auto rawTone = [&](Role r) {
        // The tone from the table at this contrast level, before any check against a background.
        return (m_dark ? specOf(r).darkTone : specOf(r).lightTone).get(m_contrast);
    };
    // Below the normal level, tones are solved again even if they already pass, since otherwise a
    // high contrast would stay high and the setting would have no effect on it.
    const bool decreasingContrast = m_contrast < 0;
    const std::optional<Role> background = backgroundRole(spec.against, m_dark);

    if (spec.pairContainer != noPair) {
        const Role nearer = spec.pairContainer;
        const Role farther = spec.pairAccent;
        const bool amNearer = role == nearer;
        // In a dark scheme the accent is lighter than its container, 80 against 30, and in a light
        // one darker, 40 against 90. Multiplying by this sign makes the distance positive in both
        // cases, so one set of rules serves them.
        const double expansionDir = m_dark ? 1 : -1;
        const double delta = 10;
        double nTone = rawTone(nearer);
        double fTone = rawTone(farther);
        if (background) {
            // This recursion ends because the surfaces depend on nothing, accents and containers
            // on a surface, and the roles drawn on them on those. A cycle among the against
            // entries in specs would never return.
            const double bgTone = tone(*background);
            const double nContrast = specOf(nearer).contrast.get(m_contrast);
            const double fContrast = specOf(farther).contrast.get(m_contrast);
            // A tone that already reaches its ratio is kept as the table gives it.
            if (contrastRatioOfTones(bgTone, nTone) < nContrast)
                nTone = foregroundTone(bgTone, nContrast);
            if (contrastRatioOfTones(bgTone, fTone) < fContrast)
                fTone = foregroundTone(bgTone, fContrast);
            if (decreasingContrast) {
                nTone = foregroundTone(bgTone, nContrast);
                fTone = foregroundTone(bgTone, fContrast);
            }
        }
        // The accent moves first, and the container only if the accent hits the end of the scale.
        // In a dark scheme, 75 and 80 become 75 and 85, while 95 and 98 first give an accent of
        // 100 and then a container of 90.
        if ((fTone - nTone) * expansionDir < delta) {
            fTone = clampDouble(0, 100, nTone + delta * expansionDir);
            if ((fTone - nTone) * expansionDir < delta)
                nTone = clampDouble(0, 100, fTone - delta * expansionDir);
        }
        // Tones 50 to 59 are too close to the middle to stand against both light and dark.
        if (50 <= nTone && nTone < 60) {
            // Both tones go to the same side and keep their distance: in a dark scheme 55 and 70
            // become 60 and 70, in a light one 55 and 40 become 49 and 39.
            if (expansionDir > 0) {
                nTone = 60;
                fTone = std::max(fTone, nTone + delta * expansionDir);
            } else {
                nTone = 49;
                fTone = std::min(fTone, nTone + delta * expansionDir);
            }
        } else if (50 <= fTone && fTone < 60) {
            // Only the accent lies in the band here, and it moves away from its container, so
            // their distance grows.
            fTone = expansionDir > 0 ? 60 : 49;
        }
        // Both tones were needed to place either one, but only the requested one is returned.
        return amNearer ? nTone : fTone;
    }

    double answer = rawTone(role);
    // Surfaces, scrim, shadow and the tint end here with the tone from the table.
    if (!background)
        return answer;
    const double bgTone = tone(*background);
    const double desiredRatio = spec.contrast.get(m_contrast);
    // In a light scheme at normal contrast, onSurface has tone 10 on a surfaceDim of 87. Their
    // ratio is about 12.2, above the required 7, so 10 stays.
    if (contrastRatioOfTones(bgTone, answer) < desiredRatio || decreasingContrast)
        answer = foregroundTone(bgTone, desiredRatio);
    if (spec.isBackground && 50 <= answer && answer < 60)
        answer = contrastRatioOfTones(49, bgTone) >= desiredRatio ? 49 : 60;
    return answer;
}

Argb TonalSpotScheme::argb(Role role) const
{
    // The palette supplies hue and chroma, and the contrast rules supply the tone.
    return paletteOf(role).tone(tone(role));
}

std::array<Argb, roleCount> TonalSpotScheme::allRoles() const
{
    // Each role is worked out from scratch, including the backgrounds and partners it depends on,
    // so callers that need the colours often should keep the result. The index is the role's
    // number.
    std::array<Argb, roleCount> out {};
    for (int i = 0; i < roleCount; ++i)
        out[std::size_t(i)] = argb(static_cast<Role>(i));
    return out;
}

} // namespace velto::color
