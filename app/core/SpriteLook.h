#pragma once
// What a sprite's name makes of its box. The game ships no image files: a name is read by its
// words, in lower case, and the first rule that matches decides:
//
//   ""                                      a plain rectangle, as in the engine
//   "...special...bubble..."                the special ball's offer: a glassy bubble
//   "ball_level_<n>"                        the ball of level n with its number
//   "icon<what>", or any name of an image   the pictogram of <what> (or of the whole name) in the
//   that keeps its aspect                   centred square; an "icon..." that names none, a dot
//   backdrop dim shade overlay white
//   square rect                             a plain rectangle
//   circle dot disc knob                    a disc; with "ring" or "outline" in it, a ring
//   bar pill bubble slider progress fill    a pill
//   button btn                              a button plate in its own face colour (UiLook::ButtonFace)
//   panel popup window frame card           a panel with a soft shadow
//   gradient glow                           a soft glow
//   a pictogram's word (kGlyphWords)        that pictogram
//   anything else                           a softly rounded plate
//
// The window's painter draws what this says, and `print view` and the renderer's cover test read
// their plates from it, so what is drawn and what is reported cannot disagree.
#include <cstddef>
#include <string>
#include <string_view>

// The pictograms, each known by any of its words (see GlyphOf).
enum class Glyph {
    None,
    Lock,
    Merge,
    Ring,
    Double,
    Income,
    Coin,
    System,
    Ball,
    Next,
    Play,
    Sound,
    Vibration,
    Settings,
    Close,
    Advert,
    Hand,
    Star,
    Speed,
    Gift,
    Check,
    Timer,
    Info,
};

enum class SpriteShape {
    Rectangle,     // a plain rectangle over the whole box
    SpecialBubble, // the special ball in its bubble
    LevelBall,     // a numbered ball, `level`
    Pictogram,     // `glyph` in the centred square
    Dot,           // an icon that names no pictogram
    Disc,
    Ring,
    Pill,
    Button,
    Panel,
    Glow,
    Halo,      // a rim hugging its box and a soft glow outside it; the inside left clear
    SoftPlate, // a softly rounded plate
};

class SpriteLook {
public:
    SpriteShape shape = SpriteShape::Rectangle;
    Glyph glyph = Glyph::None; // of a Pictogram
    int level = 0;             // of a LevelBall
    std::string words;         // the name in lower case
    std::size_t glyphFrom = 0; // where a pictogram's words start in `words` (after "icon")

    static SpriteLook Of(std::string_view sprite, bool preserveAspect);
    // The pictogram that `words` name; None when they name none.
    static Glyph GlyphOf(std::string_view words);

    // The words a pictogram's details are read from ("add", "off", "down", ...).
    std::string_view glyphWords() const { return std::string_view(words).substr(glyphFrom); }
    // A label can sit on it: it is filled at its centre in the image's colour (or, for a button,
    // in its own face colour).
    bool IsPlate() const;
};
