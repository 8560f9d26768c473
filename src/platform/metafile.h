#pragma once
// An enhanced metafile written to disk as it is drawn, behind the
// DrawingSurface interface.
//
// Reference device.  The file names no real display: it claims a fixed
// reference device of 96 pixels per inch, 1920 by 1080 pixels
// (508 by 286 mm).  One logical unit is one pixel of that device (text
// mapping mode).  The header's frame is the rectangle the caller gives, in
// hundredths of a millimetre; the header's bounds are that same rectangle in
// pixels of the reference device (frame x 96 / 2540, rounded), so a reader
// that places the picture by its bounds and one that places it by its frame
// agree.
//
// Writing.  The records are kept in memory and written at Close to a file
// beside the destination (the destination's name with ".writing" added),
// which is then renamed over the destination.  A picture that cannot be
// written whole (a full disk, a removed folder) leaves the destination as it
// was, so an earlier picture at that path survives a failed redraw and is
// never seen half-written.
//
// Drawing objects keep a handle table: CreatePen/CreateBrush/CreateFont
// take the lowest free handle, DeleteObject frees it; SelectObject answers
// the object of the same kind that was selected before (stock objects at
// the start).

#include "platform/drawing_surface.h"

#include <filesystem>
#include <memory>
#include <unordered_map>

namespace kalvora {

class Metafile : public DrawingSurface {
public:
    // Reference device of every metafile the program writes.
    static constexpr int kReferenceDpi = 96;
    static constexpr int kReferenceWidthPx = 1920;
    static constexpr int kReferenceHeightPx = 1080;
    static constexpr int kReferenceWidthMm = 508;
    static constexpr int kReferenceHeightMm = 286;

    // Frame of the picture in hundredths of a millimetre.
    struct Frame {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    // Creates the file at `path` with the frame and writes its header.
    // Answers nullptr when the file cannot be created; `error` then says why.
    [[nodiscard]] static std::unique_ptr<Metafile> Create(const std::filesystem::path& path, const Frame& frame,
                                                          QString* error = nullptr);
    ~Metafile() override;
    Metafile(const Metafile&) = delete;
    Metafile& operator=(const Metafile&) = delete;

    // Writes the end record and the file, and puts the file in place.  True
    // when the file is complete on disk at Path(); a second call does
    // nothing and answers false.
    [[nodiscard]] bool Close();
    bool IsOpen() const { return track_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }
    int RecordCount() const { return records_; }

    GdiHandle CreatePen(const PenSpec& pen) override;
    GdiHandle CreateBrush(const BrushSpec& brush) override;
    GdiHandle CreateFont(const FontSpec& font) override;
    GdiHandle SelectObject(GdiHandle object) override;
    bool DeleteObject(GdiHandle object) override;
    void SetMapMode(int mode) override;
    void SetBkMode(int mode) override;
    void SetTextColor(ColorRef colour) override;
    int SetROP2(int mode) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const std::vector<QPoint>& points) override;
    void Polygon(const std::vector<QPoint>& points) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, const QByteArray& text) override;
    void DrawTextInRect(const QRect& rect, const QByteArray& text, int flags) override;
    void SetClipRects(const std::vector<QRect>& rects) override;

private:
    Metafile() = default;
    enum class Kind { Pen, Brush, Font };
    // Adds a record to the file; false when it was not added (the file is
    // closed, or the record could not be made or stored).
    [[nodiscard]] bool Append(char* record);
    // Append for the drawing calls, which answer nothing: a record lost
    // while the file is open makes Close answer false.
    void Record(char* record);
    void TextRecord(int x, int y, const QByteArray& text, const QRect* clip);

    std::filesystem::path path_;
    std::filesystem::path writing_;  // where the file is written until it is complete
    void* track_ = nullptr;          // EMFTRACK*
    void* handles_ = nullptr;        // EMFHANDLES*
    int records_ = 0;
    bool lost_ = false;  // a record could not be added
    int rop2_ = kRop2CopyPen;
    GdiHandle pen_ = kStockBlackPen, brush_ = kStockWhiteBrush, font_ = kStockSystemFont;
    std::unordered_map<GdiHandle, Kind> kinds_;
    std::unordered_map<GdiHandle, FontSpec> fonts_;
    // The font selected now, when it is one of ours.
    const FontSpec* CurrentFontSpec() const;
};

}  // namespace kalvora
