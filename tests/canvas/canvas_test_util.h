#pragma once
// Helpers of the drawing tests: a GUI application for fonts, an
// independent reader of enhanced-metafile records, and the external
// converter as a second reader.

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace kalvora::test {

// Text drawing and measuring need a QGuiApplication; answers false when
// another kind of application object already exists.
inline bool EnsureGuiApplication() {
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "kalvora_core_tests";
        static char* argv[] = {name, nullptr};
        // Destroyed at exit, so the font caches it set up are released.
        static std::unique_ptr<QGuiApplication> app(new QGuiApplication(argc, argv));
    }
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

struct EmfRecord {
    uint32_t type = 0;
    uint32_t size = 0;
    std::vector<uint8_t> bytes;  // the whole record
    int32_t I32(size_t offset) const {
        int32_t v = 0;
        if (offset + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + offset, 4);
        return v;
    }
};

struct EmfFile {
    bool wellFormed = false;  // every record's size fits, sizes are multiples of 4, ends with EOF
    std::vector<EmfRecord> records;
    int32_t bounds[4] = {0, 0, 0, 0};
    int32_t frame[4] = {0, 0, 0, 0};
    uint32_t headerBytes = 0, headerRecords = 0;
    uint16_t headerHandles = 0;
    size_t fileSize = 0;
    std::vector<uint32_t> Types() const {
        std::vector<uint32_t> t;
        for (const auto& r : records) t.push_back(r.type);
        return t;
    }
};

// Record types used by the program.
enum : uint32_t {
    kEmrHeader = 1,
    kEmrPolygon = 3,
    kEmrPolyline = 4,
    kEmrEof = 14,
    kEmrSetMapMode = 17,
    kEmrSetBkMode = 18,
    kEmrSetRop2 = 20,
    kEmrSetTextColor = 24,
    kEmrMoveTo = 27,
    kEmrSelectObject = 37,
    kEmrCreatePen = 38,
    kEmrCreateBrush = 39,
    kEmrDeleteObject = 40,
    kEmrEllipse = 42,
    kEmrRectangle = 43,
    kEmrLineTo = 54,
    kEmrExtSelectClipRgn = 75,
    kEmrExtCreateFont = 82,
    kEmrExtTextOutA = 83
};

inline EmfFile ReadEmf(const std::filesystem::path& path) {
    EmfFile f;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    f.fileSize = data.size();
    size_t pos = 0;
    bool sawEof = false;
    while (pos + 8 <= data.size()) {
        EmfRecord r;
        std::memcpy(&r.type, data.data() + pos, 4);
        std::memcpy(&r.size, data.data() + pos + 4, 4);
        if (r.size < 8 || r.size % 4 != 0 || pos + r.size > data.size()) return f;
        r.bytes.assign(data.begin() + pos, data.begin() + pos + r.size);
        f.records.push_back(r);
        pos += r.size;
        if (r.type == kEmrEof) {
            sawEof = true;
            break;
        }
    }
    if (f.records.empty() || f.records.front().type != kEmrHeader) return f;
    const EmfRecord& h = f.records.front();
    for (int i = 0; i < 4; ++i) {
        f.bounds[i] = h.I32(8 + 4 * i);
        f.frame[i] = h.I32(24 + 4 * i);
    }
    f.headerBytes = static_cast<uint32_t>(h.I32(48));
    f.headerRecords = static_cast<uint32_t>(h.I32(52));
    std::memcpy(&f.headerHandles, h.bytes.data() + 56, 2);
    f.wellFormed = sawEof && pos == data.size() && f.headerBytes == data.size() && f.headerRecords == f.records.size();
    return f;
}

// The extent of everything a metafile draws, in logical units (pixels of
// the reference device): polylines, polygons, rectangles, ellipses and
// texts with their advances and font heights.
struct Extent {
    int minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
    int texts = 0;
    void Add(int x, int y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
};

inline Extent DrawnExtent(const EmfFile& emf) {
    Extent e;
    std::map<int32_t, int32_t> fontHeight;
    int32_t height = 16;
    for (const EmfRecord& r : emf.records) {
        if (r.type == kEmrPolyline || r.type == kEmrPolygon) {
            const int32_t n = r.I32(24);
            for (int32_t i = 0; i < n; ++i) e.Add(r.I32(28 + 8 * i), r.I32(32 + 8 * i));
        } else if (r.type == kEmrRectangle || r.type == kEmrEllipse) {
            e.Add(r.I32(8), r.I32(12));
            e.Add(r.I32(16), r.I32(20));
        } else if (r.type == kEmrExtCreateFont) {
            fontHeight[r.I32(8)] = std::abs(r.I32(12));
        } else if (r.type == kEmrSelectObject) {
            auto it = fontHeight.find(r.I32(8));
            if (it != fontHeight.end()) height = it->second;
        } else if (r.type == kEmrExtTextOutA) {
            const int32_t x = r.I32(36), y = r.I32(40), n = r.I32(44), offDx = r.I32(72);
            int32_t width = 0;
            for (int32_t i = 0; i < n; ++i) width += r.I32(offDx + 4 * i);
            e.Add(x, y);
            e.Add(x + width, y + height);
            ++e.texts;
        }
    }
    return e;
}

// A length of the header's frame (hundredths of a millimetre) in pixels of
// the reference device (96 per inch).
inline int FramePixels(int hundredthsMm) { return static_cast<int>(std::lrint(hundredthsMm * 96 / 2540.0)); }

// Width and height the converter gave the picture.
inline bool SvgSize(const std::filesystem::path& svg, double& width, double& height) {
    std::ifstream in(svg);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(R"(<svg[^>]*width="([0-9.]+)\"[^>]*height="([0-9.]+)\")"))) return false;
    width = std::stod(m[1]);
    height = std::stod(m[2]);
    return true;
}

// Runs the external converter on the file: 0 when it converted it into a
// non-empty SVG, -1 when the converter is not installed, else its failure.
inline int ConvertWithEmf2Svg(const std::filesystem::path& emf) {
    if (!std::filesystem::exists("/usr/bin/emf2svg-conv")) return -1;
    const std::filesystem::path svg = emf.string() + ".svg";
    const std::string cmd = "/usr/bin/emf2svg-conv -i '" + emf.string() + "' -o '" + svg.string() + "' >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    if (rc != 0) return rc == -1 ? 1 : rc;
    std::error_code ec;
    return std::filesystem::file_size(svg, ec) > 0 && !ec ? 0 : 2;
}

#define KALVORA_EXPECT_CONVERTS(path)                                   \
    do {                                                                \
        const int rc_ = ::kalvora::test::ConvertWithEmf2Svg(path);      \
        if (rc_ == -1) GTEST_SKIP() << "emf2svg-conv is not installed"; \
        EXPECT_EQ(rc_, 0) << "emf2svg-conv failed on " << (path);       \
    } while (0)

}  // namespace kalvora::test
