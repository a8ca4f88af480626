#include "ops/custom_template.h"

#include <cmath>
#include <vector>

#if defined(__FAST_MATH__)
#error "The template sums must round every operation: build without -ffast-math."
#endif

void CustomTemplateWeights(const CCustomTemplate& tpl, double adWeight[9])
{
    for (int e = 0; e < 9; ++e)
        adWeight[e] = double(tpl.anWeight[e]) / double(tpl.nDivisor);
}

double CustomTemplateSum(const CGreyView& src, const double adWeight[9], int x, int y)
{
    double s = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            s = s + double(src.Level(x + i, y + j)) * adWeight[j * 3 + i];
    return s;
}

namespace {
// The three ways a sum becomes a level, written so that the column loop below vectorises.
// Above 255 is 255, below 0 (or NaN, which finite weights never give) is 0.
inline double ClampLevel(double s)
{
    s = 0.0 < s ? s : 0.0;
    return s < 255.0 ? s : 255.0;
}

template <ETemplateResponse kResponse>
inline double ResponseOf(double s)
{
    if constexpr (kResponse == ETemplateResponse::Clamped)
        return ClampLevel(s);
    else if constexpr (kResponse == ETemplateResponse::Absolute)
        return ClampLevel(std::fabs(s));
    else
        return ClampLevel(s + 128.0);
}

template <ETemplateResponse kResponse>
void ApplyColumns(const CGreyView& src, const double* t, CPaneColumns& out)
{
    const int W = src.nWidth, H = src.nHeight;
    const int nAnchors = H - 2;
    // Levels of three neighbouring source columns as doubles; each is made once and used for
    // the three windows that cover it.
    std::vector<double> levels(std::size_t(3) * std::size_t(H));
    double* ad[3] = {levels.data(), levels.data() + H, levels.data() + 2 * std::size_t(H)};
    auto load = [&](double* pDst, int x) {
        const COLORREF* p = src.Column(x);
        for (int y = 0; y < H; ++y)
            pDst[y] = double(int(p[y] & 0xFF));
    };
    load(ad[0], 0);
    load(ad[1], 1);
    const double t0 = t[0], t1 = t[1], t2 = t[2], t3 = t[3], t4 = t[4], t5 = t[5], t6 = t[6],
                 t7 = t[7], t8 = t[8];
    for (int x = 0; x + 3 <= W; ++x) {
        load(ad[2], x + 2);
        const double* c0 = ad[0];
        const double* c1 = ad[1];
        const double* c2 = ad[2];
        COLORREF* pDst = out.Column(x + 1) + 1;
        for (int y = 0; y < nAnchors; ++y) {
            double s = 0.0;
            s = s + c0[y] * t0;
            s = s + c0[y + 1] * t3;
            s = s + c0[y + 2] * t6;
            s = s + c1[y] * t1;
            s = s + c1[y + 1] * t4;
            s = s + c1[y + 2] * t7;
            s = s + c2[y] * t2;
            s = s + c2[y + 1] * t5;
            s = s + c2[y + 2] * t8;
            pDst[y] = GrayColor(int(ResponseOf<kResponse>(s)));
        }
        out.Written(x + 1, 1, nAnchors);
        double* pOldest = ad[0];
        ad[0] = ad[1];
        ad[1] = ad[2];
        ad[2] = pOldest;
    }
}
} // namespace

int CustomTemplateLevel(double s, ETemplateResponse response)
{
    switch (response) {
    case ETemplateResponse::Clamped:
        return int(ResponseOf<ETemplateResponse::Clamped>(s));
    case ETemplateResponse::Absolute:
        return int(ResponseOf<ETemplateResponse::Absolute>(s));
    case ETemplateResponse::Offset:
        break;
    }
    return int(ResponseOf<ETemplateResponse::Offset>(s));
}

void ApplyCustomTemplate(const CGreyView& src, const CCustomTemplate& tpl, ETemplateResponse response,
                         CPaneColumns& out)
{
    if (src.nWidth < 3 || src.nHeight < 3 || tpl.nDivisor == 0)
        return;
    double t[9];
    CustomTemplateWeights(tpl, t);
    switch (response) {
    case ETemplateResponse::Clamped:
        ApplyColumns<ETemplateResponse::Clamped>(src, t, out);
        break;
    case ETemplateResponse::Absolute:
        ApplyColumns<ETemplateResponse::Absolute>(src, t, out);
        break;
    case ETemplateResponse::Offset:
        ApplyColumns<ETemplateResponse::Offset>(src, t, out);
        break;
    }
}
