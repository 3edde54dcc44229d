#pragma once
// The measures of the game's two faces, DejaVu Sans regular and bold, read with stb_truetype: how
// wide a line is, how tall a line box is, at any pixel size. Nothing here draws: the window's
// FontAtlas bakes its glyphs from these same faces, and `print view` lays labels out with them, so
// both agree on where a text lands.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

enum class FontFace { Regular, Bold };

class FontMetrics {
public:
    FontMetrics();
    ~FontMetrics();
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    // Loads both faces from the usual Debian location (or $ORBITMERGE_FONT_DIR). False, with a
    // message naming the missing file and the package that brings it, when a face is missing.
    bool Load();
    bool loaded() const { return _loaded; }
    // Loaded on first use, for measuring without a window; loaded() false when the fonts are missing.
    static const FontMetrics& Shared();

    float Ascent(FontFace face, float px) const;  // above the baseline, pixels
    float Descent(FontFace face, float px) const; // below the baseline, pixels (positive)
    float LineHeight(FontFace face, float px) const;
    float Measure(FontFace face, float px, std::string_view utf8) const;

    // The code points every face offers: printable ASCII and the few symbols the texts use. Any
    // other one is drawn, and measured, as '?'.
    const std::vector<int>& Glyphs() const { return _glyphs; }
    int GlyphSlot(std::uint32_t codePoint) const; // its index in Glyphs()
    // The font file of a face, for the atlas that packs its glyphs.
    const unsigned char* FileData(FontFace face) const;

    static std::vector<std::uint32_t> DecodeUtf8(std::string_view utf8);

private:
    struct Face;
    float Scale(const Face& face, float px) const;
    const Face& Of(FontFace face) const { return *_faces[static_cast<std::size_t>(face)]; }

    std::array<std::unique_ptr<Face>, 2> _faces;
    std::vector<int> _glyphs;
    bool _loaded = false;
};
