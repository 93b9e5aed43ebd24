#include "gdi/halftone_stretch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "gdi/color_mapper.h"

namespace gs::detail {

namespace {

// The taps of one axis: for each target pixel, source coordinates and their weights.
struct AxisTaps {
    std::vector<int> first;  // each target pixel's first tap
    std::vector<int> count;
    std::vector<int> index;  // source coordinate, already clamped into the source rectangle
    std::vector<float> weight;
};

// Shrinking: the exact area of each source pixel under the target pixel's footprint. Enlarging:
// bilinear between the two nearest source pixel centres. Taps stay inside the source rectangle
// (and the bitmap), so a part of a picture never takes in its neighbours.
AxisTaps axisTaps(int n, int m, int origin, int limit, int t0, int t1) {
    AxisTaps taps;
    const int lo = std::clamp(origin, 0, limit - 1);
    const int hi = std::clamp(origin + n - 1, 0, limit - 1);
    auto add = [&](int i, double wgt) {
        if (wgt <= 0) return;
        taps.index.push_back(std::clamp(origin + std::clamp(i, 0, n - 1), lo, hi));
        taps.weight.push_back(float(wgt));
    };
    for (int t = t0; t < t1; ++t) {
        taps.first.push_back(int(taps.index.size()));
        if (n > m) {
            const double a = double(t) * n / m, b = double(t + 1) * n / m;
            const int first = int(std::floor(a));
            const int last = std::min(int(std::ceil(b)) - 1, n - 1);
            for (int i = first; i <= last; ++i) add(i, std::min(b, double(i + 1)) - std::max(a, double(i)));
        } else {
            const double c = (t + 0.5) * n / m - 0.5;
            const int i = int(std::floor(c));
            const double f = c - i;
            add(i, 1.0 - f);
            add(i + 1, f);
        }
        taps.count.push_back(int(taps.index.size()) - taps.first.back());
    }
    return taps;
}

struct Job {
    const HalftoneTarget* target;
    AxisTaps cols;
    std::vector<float> colWeight;  // sum of each target column's weights
    std::vector<float> rowWeight;  // sum of each target row's weights
    // For each source row from rowLo: the target rows it feeds and with which weight.
    std::vector<std::vector<std::pair<int, float>>> feeds;
    int rowLo = 0;
    int colLo = 0;
    int outW = 0;
    std::vector<float> acc;  // per target row and column: alpha-weighted blue, green, red, and alpha
};

// A source row as floats: blue × alpha, green × alpha, red × alpha, alpha (255 without alpha).
void premultiplyRow(const Bitmap& src, int y, int colLo, int colHi, std::vector<float>& out) {
    const size_t n = size_t(colHi - colLo + 1);
    out.resize(n * 4);
    float* o = out.data();
    if (src.bitCount() == 32) {
        const uint8_t* p = src.scanLine(y) + size_t(colLo) * 4;
        for (size_t i = 0; i < n; ++i) {
            const float a = p[4 * i + 3];
            o[4 * i] = float(p[4 * i]) * a;
            o[4 * i + 1] = float(p[4 * i + 1]) * a;
            o[4 * i + 2] = float(p[4 * i + 2]) * a;
            o[4 * i + 3] = a;
        }
    } else if (src.bitCount() == 24) {
        const uint8_t* p = src.scanLine(y) + size_t(colLo) * 3;
        for (size_t i = 0; i < n; ++i) {
            o[4 * i] = float(p[3 * i]) * 255.0f;
            o[4 * i + 1] = float(p[3 * i + 1]) * 255.0f;
            o[4 * i + 2] = float(p[3 * i + 2]) * 255.0f;
            o[4 * i + 3] = 255.0f;
        }
    } else {
        for (size_t i = 0; i < n; ++i) {
            const uint32_t v = src.pixelBGRA(colLo + int(i), y);
            o[4 * i] = float(v & 0xFF) * 255.0f;
            o[4 * i + 1] = float((v >> 8) & 0xFF) * 255.0f;
            o[4 * i + 2] = float((v >> 16) & 0xFF) * 255.0f;
            o[4 * i + 3] = 255.0f;
        }
    }
}

void writeTarget(const Job& job, bool srcAlpha) {
    const HalftoneTarget& t = *job.target;
    Bitmap& dst = *t.dst;
    std::optional<ColourMapper> mapper;
    if (dst.bitCount() <= 8) mapper.emplace(dst.colorTable());
    for (int ty = t.y0; ty < t.y1; ++ty) {
        const float* row = job.acc.data() + size_t(ty - t.y0) * size_t(job.outW) * 4;
        for (int tx = t.x0; tx < t.x1; ++tx) {
            const float* a4 = row + size_t(tx - t.x0) * 4;
            const float alphaSum = a4[3];
            const float area = job.rowWeight[size_t(ty - t.y0)] * job.colWeight[size_t(tx - t.x0)];
            uint32_t b = 0, g = 0, r = 0;
            if (alphaSum > 0) {
                b = uint32_t(std::lround(a4[0] / alphaSum));
                g = uint32_t(std::lround(a4[1] / alphaSum));
                r = uint32_t(std::lround(a4[2] / alphaSum));
            }
            const uint32_t a = area > 0 ? uint32_t(std::lround(alphaSum / area)) : 0;
            const uint32_t bgr = std::min(b, 255u) | (std::min(g, 255u) << 8) | (std::min(r, 255u) << 16);
            uint32_t value;
            switch (dst.bitCount()) {
            case 1: case 2: case 4: case 8: value = uint32_t(mapper->nearestBGR(bgr)); break;
            case 16: value = (((bgr >> 19) & 31) << 10) | (((bgr >> 11) & 31) << 5) | ((bgr >> 3) & 31); break;
            case 24: value = bgr; break;
            default: value = bgr | ((srcAlpha ? std::min(a, 255u) : 0u) << 24); break;
            }
            const int px = t.x + tx, py = t.y + ty;
            if (t.rop == Rop::SrcCopy)
                dst.setRawPixel(px, py, value);
            else
                dst.setRawPixel(px, py, applyRop(t.rop, value, dst.rawPixel(px, py), dst.bitCount()));
        }
    }
}

}  // namespace

// Area-averaging stretch. Shrinking averages every source pixel that falls in the target pixel's
// footprint (colours weighted by alpha when the source has alpha); enlarging falls back to
// bilinear interpolation so enlarged pictures do not turn blocky. A target pixel's weights are the
// product of its column and row weights, so each source row is first reduced to the target's
// columns and then added, with its row weight, to the target rows it feeds. Every source row is
// converted once, whatever number of targets it feeds.
void halftoneStretch(std::span<const HalftoneTarget> targets, const Bitmap& src) {
    std::vector<Job> jobs(targets.size());
    int rowLo = src.height(), rowHi = -1, colLo = src.width(), colHi = -1;
    for (size_t j = 0; j < targets.size(); ++j) {
        const HalftoneTarget& t = targets[j];
        Job& job = jobs[j];
        job.target = &t;
        job.outW = t.x1 - t.x0;
        job.cols = axisTaps(t.sw, t.w, t.sx, src.width(), t.x0, t.x1);
        const AxisTaps rows = axisTaps(t.sh, t.h, t.sy, src.height(), t.y0, t.y1);
        job.colWeight.assign(size_t(job.outW), 0.0f);
        for (int c = 0; c < job.outW; ++c)
            for (int k = 0; k < job.cols.count[size_t(c)]; ++k)
                job.colWeight[size_t(c)] += job.cols.weight[size_t(job.cols.first[size_t(c)] + k)];
        job.colLo = *std::min_element(job.cols.index.begin(), job.cols.index.end());
        colLo = std::min(colLo, job.colLo);
        colHi = std::max(colHi, *std::max_element(job.cols.index.begin(), job.cols.index.end()));
        job.rowLo = *std::min_element(rows.index.begin(), rows.index.end());
        const int jobRowHi = *std::max_element(rows.index.begin(), rows.index.end());
        rowLo = std::min(rowLo, job.rowLo);
        rowHi = std::max(rowHi, jobRowHi);
        job.feeds.resize(size_t(jobRowHi - job.rowLo + 1));
        job.rowWeight.assign(size_t(t.y1 - t.y0), 0.0f);
        for (int r = 0; r < t.y1 - t.y0; ++r)
            for (int k = 0; k < rows.count[size_t(r)]; ++k) {
                const int tap = rows.first[size_t(r)] + k;
                job.feeds[size_t(rows.index[size_t(tap)] - job.rowLo)].emplace_back(r, rows.weight[size_t(tap)]);
                job.rowWeight[size_t(r)] += rows.weight[size_t(tap)];
            }
        job.acc.assign(size_t(t.y1 - t.y0) * size_t(job.outW) * 4, 0.0f);
    }

    std::vector<float> line;
    std::vector<float> reduced;
    for (int y = rowLo; y <= rowHi; ++y) {
        bool needed = false;
        for (const Job& job : jobs) {
            const int i = y - job.rowLo;
            if (i >= 0 && i < int(job.feeds.size()) && !job.feeds[size_t(i)].empty()) needed = true;
        }
        if (!needed) continue;
        premultiplyRow(src, y, colLo, colHi, line);
        for (Job& job : jobs) {
            const int i = y - job.rowLo;
            if (i < 0 || i >= int(job.feeds.size()) || job.feeds[size_t(i)].empty()) continue;
            reduced.assign(size_t(job.outW) * 4, 0.0f);
            const float* base = line.data() - size_t(colLo) * 4;
            for (int c = 0; c < job.outW; ++c) {
                float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
                const int f = job.cols.first[size_t(c)], n = job.cols.count[size_t(c)];
                const int* idx = job.cols.index.data() + f;
                const float* wt = job.cols.weight.data() + f;
                for (int k = 0; k < n; ++k) {
                    const float* p = base + size_t(idx[k]) * 4;
                    const float w = wt[k];
                    s0 += w * p[0];
                    s1 += w * p[1];
                    s2 += w * p[2];
                    s3 += w * p[3];
                }
                reduced[size_t(c) * 4] = s0;
                reduced[size_t(c) * 4 + 1] = s1;
                reduced[size_t(c) * 4 + 2] = s2;
                reduced[size_t(c) * 4 + 3] = s3;
            }
            for (const auto& [row, weight] : job.feeds[size_t(i)]) {
                float* acc = job.acc.data() + size_t(row) * size_t(job.outW) * 4;
                for (size_t k = 0; k < reduced.size(); ++k) acc[k] += weight * reduced[k];
            }
        }
    }
    for (const Job& job : jobs) writeTarget(job, src.bitCount() == 32);
}

}  // namespace gs::detail
