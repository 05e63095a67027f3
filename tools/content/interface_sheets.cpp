// The three sprite sheets of the interface: "interface_sheet" (buttons, tabs, fields, the panel slices, the back
// icon, the spinner), "game_icons_sheet" (menu icons, the timer and the track badges) and "alpha_notice_sheet"
// (the notice over the title and the developer-live badge). Buttons are orange at rest, blue when focused or
// active and grey when disabled; fields are dark so the game's cream control text reads on them.

#include "content_fonts.hpp"
#include "content_images.hpp"
#include "sprite_sheet_builder.hpp"

#include <cmath>
#include <string>

namespace Content
{
namespace
{
// Single-precision pi used for the angle steps of the spinner, stopwatch, restart arrow, gear,
// medal star and padlock shackle.
constexpr float kPi = 3.14159265358979f;

// The three colours of one control state: face fills the top surface, rim is the outline stroke
// and shadow is the slab showing beneath the face. Tab reads only face and rim.
struct ButtonStyle
{
    uint32 face;
    uint32 rim;
    uint32 shadow;
};
constexpr ButtonStyle kRest{0xFFFF9F2E, 0xFFC96F0E, 0xFF8B4E06};
constexpr ButtonStyle kFocus{0xFF5BBBEE, 0xFF2F86B8, 0xFF1C5478};
constexpr ButtonStyle kOff{0xFF9BA1A9, 0xFF6D737B, 0xFF474B51};
// Fill of enabled text boxes, dropdowns, check boxes and slider grooves; kFieldOff takes its place
// in every disabled state.
constexpr uint32 kField = 0xFF1E2A44;
constexpr uint32 kFieldOff = 0xFF4A4F57;
constexpr uint32 kCream = 0xFFFFF8F0;
constexpr uint32 kInk = 0xFF0D1526;

// Draws in layers, each over the last. The shadow slab (y 6 to h-1) sits under the face (y 1 to
// h-7), so a 5-pixel band of shadow shows below. For 520 x 110 the face ends at y 103 and the
// shadow at 109; the rim is stroked one pixel inside the face.
Canvas Button(int width, int height, ButtonStyle const& style, float radius)
{
    Canvas canvas(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    canvas.FillRoundedRect(2, 6, w - 2, h - 1, radius, style.shadow);
    canvas.FillRoundedRect(2, 1, w - 2, h - 7, radius, style.face);
    // A soft gloss over the upper half.
    canvas.FillRoundedRect(8, 5, w - 8, 0.45f * h, radius * 0.7f, 0x30FFFFFF);
    canvas.StrokeRoundedRect(3, 2, w - 3, h - 8, radius, 3.0f, style.rim);
    return canvas;
}

// The rim slab is drawn first and the face is inset 4 pixels into it, giving a 4-pixel rim on the
// top and sides; no shadow layer is drawn.
Canvas Tab(int width, int height, ButtonStyle const& style)
{
    Canvas canvas(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Rounded on top, square where it meets the panel.
    canvas.FillRoundedRect(2, 2, w - 2, h + 20, 18, style.rim);
    canvas.FillRoundedRect(6, 6, w - 6, h + 20, 14, style.face);
    canvas.FillRoundedRect(12, 10, w - 12, 0.45f * h, 10, 0x30FFFFFF);
    return canvas;
}

// The border is stroked on a rectangle inset by half its width, so the whole stroke lies within
// the fill's edge: with borderWidth 8 it is centred 6 pixels in and covers 2 to 10.
Canvas Field(int width, int height, uint32 fill, uint32 border, float borderWidth)
{
    Canvas canvas(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    canvas.FillRoundedRect(2, 2, w - 2, h - 2, 14, fill);
    canvas.StrokeRoundedRect(2 + borderWidth * 0.5f, 2 + borderWidth * 0.5f, w - 2 - borderWidth * 0.5f,
                             h - 2 - borderWidth * 0.5f, 14, borderWidth, border);
    return canvas;
}

// The arrow is centred in the square at the right end and drawn in the border colour, so it
// changes with the state. For 600 x 90: cx 555, cy 45, and corners (539,37), (571,37), (555,57).
Canvas Dropdown(int width, int height, uint32 fill, uint32 border, float borderWidth)
{
    Canvas canvas = Field(width, height, fill, border, borderWidth);
    const float cx = static_cast<float>(width) - 0.5f * static_cast<float>(height);
    const float cy = 0.5f * static_cast<float>(height);
    canvas.FillPolygon({{cx - 16, cy - 8}, {cx + 16, cy - 8}, {cx, cy + 12}}, border);
    return canvas;
}

// Ordinary rows are plain rectangles of full height, so stacked rows meet with no gap. The last
// row's rounded rectangle starts at y -20, so its upper corners fall outside the canvas, leaving a
// square top and rounded bottom. Both kinds get a 2-pixel separator inset 14 pixels.
Canvas ListItem(int width, int height, bool last, uint32 fill)
{
    Canvas canvas(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    if (last)
    {
        canvas.FillRoundedRect(2, -20, w - 2, h - 2, 14, fill);
    }
    else
    {
        canvas.FillRect(2, 0, w - 2, h, fill);
    }
    canvas.FillRect(14, h - 2, w - 14, h, 0x40FFFFFF);
    return canvas;
}

// The entry under the pointer in an open list: a focused field's look, the row deepened to navy inside a blue rim.
// The current entry's text is a bright blue, which reads only on a dark ground; the fill still lets the box's
// arrow show through when the box's own row is the one highlighted.
Canvas SelectedListItem(int width, int height)
{
    Canvas canvas(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    canvas.FillRoundedRect(4, 2, w - 4, h - 2, 12, 0xB0080E1C);
    // The rim is inset 2 pixels more than the fill, with its radius reduced from 12 to 10, so it
    // follows the fill's curve.
    canvas.StrokeRoundedRect(6, 4, w - 6, h - 4, 10, 3.0f, kFocus.face);
    return canvas;
}

// Two strokes 12% of size wide meet at (0.42s, 0.70s); for 90 that is (37.8, 63) with a 10.8-pixel
// stroke.
Canvas CheckMark(int size, uint32 color)
{
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    canvas.Line({0.24f * s, 0.52f * s}, {0.42f * s, 0.70f * s}, 0.12f * s, color);
    canvas.Line({0.42f * s, 0.70f * s}, {0.78f * s, 0.28f * s}, 0.12f * s, color);
    return canvas;
}

// A 24-pixel groove centred on the height, with a 14-pixel strip inset 4 pixels inside it along
// the whole length; the handle is a separate sprite.
Canvas Slider(int width, int height, uint32 groove, uint32 fill)
{
    Canvas canvas(width, height);
    const float w = static_cast<float>(width);
    const float cy = 0.5f * static_cast<float>(height);
    canvas.FillRoundedRect(4, cy - 12, w - 4, cy + 12, 12, groove);
    canvas.FillRoundedRect(8, cy - 7, w - 8, cy + 7, 7, fill);
    return canvas;
}

Canvas SliderHandle(int width, int height, ButtonStyle const& style)
{
    Canvas canvas(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    canvas.FillRoundedRect(2, 6, w - 2, h - 2, 10, style.shadow);
    canvas.FillRoundedRect(2, 2, w - 2, h - 8, 10, style.face);
    canvas.StrokeRoundedRect(3, 3, w - 3, h - 9, 10, 3, style.rim);
    // Three grip lines at 38%, 50% and 62% of the height cross the middle 40% of the width, in the
    // rim colour.
    for (const float y : {0.38f * h, 0.5f * h, 0.62f * h})
    {
        canvas.Line({0.3f * w, y}, {0.7f * w, y}, 3, style.rim);
    }
    return canvas;
}

Canvas Panel(int size)
{
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    // The fill covers the whole square; the 5-pixel rim is stroked 4 pixels in, with the radius
    // cut by the same 4 so the curves stay parallel.
    canvas.FillRoundedRect(0, 0, s, s, 28, 0xFF172136);
    canvas.StrokeRoundedRect(4, 4, s - 4, s - 4, 24, 5, 0xFFFF9F2E);
    return canvas;
}

Canvas BackArrow(int size)
{
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    // Seven points: the tip at the left middle, the head's back at x 0.5s, and a shaft 0.28s thick
    // running to 0.86s.
    const std::vector<Point> arrow = {{0.12f * s, 0.5f * s},  {0.5f * s, 0.14f * s},  {0.5f * s, 0.36f * s},
                                      {0.86f * s, 0.36f * s}, {0.86f * s, 0.64f * s}, {0.5f * s, 0.64f * s},
                                      {0.5f * s, 0.86f * s}};
    canvas.FillPolygon(arrow, kCream);
    return canvas;
}

Canvas Spinner(int size)
{
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    for (int i = 0; i < 8; ++i)
    {
        const float a = 2.0f * kPi * static_cast<float>(i) / 8.0f;
        // Opacity rises with the index from 60 to 255 by integer division (i = 1 gives 87), and is
        // shifted into the top byte over a fixed colour, so the dots fade around the ring. For
        // size 48 the ring radius is 17.28 and each dot 4.8.
        const uint32 alpha = static_cast<uint32>(60 + 195 * i / 7);
        canvas.FillCircle(0.5f * s + 0.36f * s * std::cos(a), 0.5f * s + 0.36f * s * std::sin(a), 0.1f * s,
                          (alpha << 24) | 0x2E9FFF);
    }
    return canvas;
}

// Each state is drawn from the same geometry, so all three sprites have the same size.
void AddButtonFamily(SpriteSheetBuilder& sheet, std::string const& prefix, int width, int height, float radius)
{
    sheet.Add(prefix + "normal", Button(width, height, kRest, radius));
    sheet.Add(prefix + "active", Button(width, height, kFocus, radius));
    sheet.Add(prefix + "disabled", Button(width, height, kOff, radius));
}

void WriteInterfaceSheet(Output& output)
{
    SpriteSheetBuilder sheet(2048);
    // Nine names, row by row, for a grid of three by three over the single 96-pixel panel.
    sheet.AddGrid({"nine0", "nine1", "nine2", "nine3", "nine4", "nine5", "nine6", "nine7", "nine8"}, 3, 3, Panel(96));
    AddButtonFamily(sheet, "button_", 520, 110, 26);
    AddButtonFamily(sheet, "main_button_", 480, 86, 22);
    sheet.Add("icon_button_normal", Button(88, 88, kRest, 20));
    sheet.Add("icon_button_active", Button(88, 88, kFocus, 20));
    sheet.Add("icon_back", BackArrow(48));
    sheet.Add("spinner", Spinner(48));

    // The third value is the shadow, which Tab never reads.
    sheet.Add("tab_normal_closed", Tab(360, 100, {0xFFC97A22, 0xFF8B4E06, 0}));
    sheet.Add("tab_focused", Tab(360, 100, kFocus));
    sheet.Add("tab_normal_opened", Tab(360, 100, kRest));
    sheet.Add("tab_disabled", Tab(360, 100, kOff));

    sheet.Add("textbox_normal", Field(600, 90, kField, kRest.face, 4));
    sheet.Add("textbox_focused", Field(600, 90, kField, kFocus.face, 5));
    // Active differs from focused by a lighter fill and an 8-pixel border instead of 5.
    sheet.Add("textbox_active", Field(600, 90, 0xFF26365A, kFocus.face, 8));
    sheet.Add("textbox_disabled", Field(600, 90, kFieldOff, kOff.rim, 4));

    sheet.Add("dropdown_normal", Dropdown(600, 90, kField, kRest.face, 4));
    sheet.Add("dropdown_focused", Dropdown(600, 90, kField, kFocus.face, 5));
    sheet.Add("dropdown_active", Dropdown(600, 90, 0xFF26365A, kFocus.face, 8));
    sheet.Add("dropdown_disabled", Dropdown(600, 90, kFieldOff, kOff.rim, 4));
    // The list rows use the box's 600 x 90 size, so rows and box are the same width.
    sheet.Add("dropdown_item", ListItem(600, 90, false, 0xFF233152));
    sheet.Add("dropdown_final_item", ListItem(600, 90, true, 0xFF233152));
    sheet.Add("dropdown_selected_item", SelectedListItem(600, 90));

    sheet.Add("checkbox_normal", Field(90, 90, kField, kRest.face, 5));
    sheet.Add("checkbox_active", Field(90, 90, kField, kFocus.face, 7));
    sheet.Add("checkbox_disabled", Field(90, 90, kFieldOff, kOff.rim, 5));
    // Drawn in the same 90-pixel square as the checkbox sprites, coloured per state.
    sheet.Add("checkmark_normal", CheckMark(90, kCream));
    sheet.Add("checkmark_active", CheckMark(90, kFocus.face));
    sheet.Add("checkmark_disabled", CheckMark(90, kOff.face));

    sheet.Add("slider_normal", Slider(600, 90, kField, kRest.face));
    sheet.Add("slider_active", Slider(600, 90, kField, kFocus.face));
    sheet.Add("slider_disabled", Slider(600, 90, kFieldOff, kOff.face));
    sheet.Add("slider_handle_normal", SliderHandle(40, 90, kRest));
    sheet.Add("slider_handle_active", SliderHandle(40, 90, kFocus));
    sheet.Add("slider_handle_disabled", SliderHandle(40, 90, kOff));
    // The builder writes the layout description and the image to the two given paths.
    sheet.Write(output, "data/interface/interface_sheet.json", "data/interface/interface_sheet.png");
}

// Icons are drawn in a 128 x 128 box with a little margin.
Canvas IconDisc(uint32 fill, uint32 rim)
{
    // The shadow disc is drawn first, 3 pixels lower. The 6-pixel rim at radius 54 spans 51 to 57,
    // inside the fill's 58.
    Canvas canvas(128, 128);
    canvas.FillCircle(64, 67, 58, 0x60000000);
    canvas.FillCircle(64, 64, 58, fill);
    canvas.StrokeCircle(64, 64, 54, 6, rim);
    return canvas;
}

Canvas Stopwatch()
{
    Canvas canvas(128, 128);
    // The crown and side button come first so the case covers their inner ends. The case (radius
    // 52) and face (radius 44) are both centred at (64, 72).
    canvas.FillRoundedRect(54, 2, 74, 22, 4, 0xFF3A4150);
    canvas.Line({98, 26}, {108, 16}, 9, 0xFF3A4150);
    canvas.FillCircle(64, 72, 52, 0xFF3A4150);
    canvas.FillCircle(64, 72, 44, 0xFFF5F5F0);
    // Twelve ticks every 30 degrees, running from radius 36 to 41, just inside the face.
    for (int i = 0; i < 12; ++i)
    {
        const float a = 2.0f * kPi * static_cast<float>(i) / 12.0f;
        canvas.Line({64 + 36 * std::cos(a), 72 + 36 * std::sin(a)}, {64 + 41 * std::cos(a), 72 + 41 * std::sin(a)}, 3,
                    0xFF3A4150);
    }
    // The long hand points straight up 32 pixels and the short one goes to (86, 84); the hub drawn
    // last covers where they join.
    canvas.Line({64, 72}, {64, 40}, 6, 0xFFD7262B);
    canvas.Line({64, 72}, {86, 84}, 5, 0xFF3A4150);
    canvas.FillCircle(64, 72, 6, 0xFF3A4150);
    return canvas;
}

Canvas PlayIcon()
{
    Canvas canvas = IconDisc(0xFF3CC45A, 0xFFF5F5F0);
    canvas.FillPolygon({{50, 36}, {94, 64}, {50, 92}}, 0xFFF5F5F0);
    return canvas;
}

Canvas RestartIcon()
{
    Canvas canvas = IconDisc(0xFFFF9F2E, 0xFFF5F5F0);
    // Three quarters of a circle and its arrow head.
    for (int i = 0; i < 27; ++i)
    {
        // The arc starts at -0.35 pi (-63 degrees) and sweeps 1.5 pi (270 degrees) in 27 chords of
        // 10 degrees each, drawn as 10-pixel lines at radius 30.
        const float a0 = -kPi * 0.35f + 1.5f * kPi * static_cast<float>(i) / 27.0f;
        const float a1 = -kPi * 0.35f + 1.5f * kPi * static_cast<float>(i + 1) / 27.0f;
        canvas.Line({64 + 30 * std::cos(a0), 64 + 30 * std::sin(a0)}, {64 + 30 * std::cos(a1), 64 + 30 * std::sin(a1)},
                    10, 0xFFF5F5F0);
    }
    // The arrow head sits at the arc's starting angle.
    const float a = -kPi * 0.35f;
    const Point tip{64 + 30 * std::cos(a), 64 + 30 * std::sin(a)};
    canvas.FillPolygon({{tip.x - 18, tip.y - 14}, {tip.x + 16, tip.y - 6}, {tip.x - 4, tip.y + 20}}, 0xFFF5F5F0);
    return canvas;
}

Canvas GearIcon()
{
    Canvas canvas = IconDisc(0xFF5B6A84, 0xFFF5F5F0);
    std::vector<Point> gear;
    // 48 points every 7.5 degrees. Since i / 3 changes parity every three points, the radius
    // switches between 38 and 29 every three points, giving 8 teeth. The hub hole is then painted
    // in the disc colour.
    for (int i = 0; i < 48; ++i)
    {
        const float a = 2.0f * kPi * static_cast<float>(i) / 48.0f;
        const float r = (i / 3) % 2 == 0 ? 38.0f : 29.0f;
        gear.push_back({64 + r * std::cos(a), 64 + r * std::sin(a)});
    }
    canvas.FillPolygon(gear, 0xFFF5F5F0);
    canvas.FillCircle(64, 64, 12, 0xFF5B6A84);
    return canvas;
}

// Three rows of three tiles, the level select's grid in small.
Canvas LevelSelectIcon()
{
    Canvas canvas = IconDisc(0xFF8E5BD0, 0xFFF5F5F0);
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            // Tiles are 18 pixels with 4-pixel gaps starting at 33, so the block spans 33 to 95,
            // centred on 64.
            const float x = 33.0f + 22.0f * static_cast<float>(column);
            const float y = 33.0f + 22.0f * static_cast<float>(row);
            canvas.FillRoundedRect(x, y, x + 18.0f, y + 18.0f, 4.0f, 0xFFF5F5F0);
        }
    }
    return canvas;
}

Canvas NextIcon()
{
    Canvas canvas = IconDisc(0xFF2E9FFF, 0xFFF5F5F0);
    // Two triangles, the second 26 pixels further right, form the double chevron.
    canvas.FillPolygon({{36, 38}, {64, 64}, {36, 90}}, 0xFFF5F5F0);
    canvas.FillPolygon({{62, 38}, {90, 64}, {62, 90}}, 0xFFF5F5F0);
    return canvas;
}

Canvas Medal(uint32 metal, uint32 dark)
{
    Canvas canvas(128, 128);
    // The ribbons are drawn first so the disc covers their lower ends.
    canvas.FillPolygon({{34, 2}, {58, 2}, {72, 46}, {50, 54}}, 0xFF2E6FD0);
    canvas.FillPolygon({{70, 2}, {94, 2}, {78, 54}, {56, 46}}, 0xFFD7262B);
    // The dark disc (radius 42) under the metal disc (radius 35) leaves a 7-pixel dark rim.
    canvas.FillCircle(64, 82, 42, dark);
    canvas.FillCircle(64, 82, 35, metal);
    std::vector<Point> star;
    for (int i = 0; i < 10; ++i)
    {
        // Ten points every 36 degrees, starting straight up and alternating radius 24 and 10, make
        // a five-pointed star centred 2 pixels below the disc centre.
        const float a = -kPi * 0.5f + kPi * static_cast<float>(i) / 5.0f;
        const float r = i % 2 == 0 ? 24.0f : 10.0f;
        star.push_back({64 + r * std::cos(a), 84 + r * std::sin(a)});
    }
    canvas.FillPolygon(star, dark);
    return canvas;
}

Canvas Padlock(bool open, uint32 body, uint32 shackle)
{
    Canvas canvas(128, 128);
    // Opening lifts the shackle 14 pixels. The arc is a half circle of radius 24 from pi to 2 pi,
    // drawn as 16 chords.
    const float lift = open ? 14.0f : 0.0f;
    for (int i = 0; i <= 16; ++i)
    {
        const float a0 = kPi + kPi * static_cast<float>(i) / 16.0f;
        const float a1 = kPi + kPi * static_cast<float>(i + 1) / 16.0f;
        if (i < 16)
        {
            canvas.Line({64 + 24 * std::cos(a0), 50 - lift + 24 * std::sin(a0)},
                        {64 + 24 * std::cos(a1), 50 - lift + 24 * std::sin(a1)}, 11, shackle);
        }
    }
    // Closed, both legs run from 50 to 62 and enter the body, which starts at 58. Open, the left
    // leg only runs from 36 to 40, so that side hangs free while the right leg still reaches the
    // body.
    canvas.Line({40, 50 - lift}, {40, open ? 40.0f : 62.0f}, 11, shackle);
    canvas.Line({88, 50 - lift}, {88, 62}, 11, shackle);
    canvas.FillRoundedRect(26, 58, 102, 120, 12, body);
    // The keyhole is a circle with a slot below it.
    canvas.FillCircle(64, 84, 9, 0xFF15161A);
    canvas.FillRect(60, 86, 68, 104, 0xFF15161A);
    return canvas;
}

Canvas FinishedBadge()
{
    Canvas canvas = IconDisc(0xFF2E6FD0, 0xFFF5F5F0);
    // The tick's two 12-pixel strokes meet at (56, 84).
    canvas.Line({38, 66}, {56, 84}, 12, 0xFFF5F5F0);
    canvas.Line({56, 84}, {92, 44}, 12, 0xFFF5F5F0);
    return canvas;
}

void WriteGameIconsSheet(Output& output)
{
    // Every icon is drawn on a 128 x 128 canvas.
    SpriteSheetBuilder sheet(1024);
    sheet.Add("icon_timer", Stopwatch());
    sheet.Add("play", PlayIcon());
    sheet.Add("restart", RestartIcon());
    sheet.Add("settings", GearIcon());
    sheet.Add("next", NextIcon());
    sheet.Add("level_select", LevelSelectIcon());
    sheet.Add("score_golden", Medal(0xFFF6C21C, 0xFFA7780C));
    sheet.Add("score_silver", Medal(0xFFD4DAE0, 0xFF7F8A96));
    sheet.Add("score_bronze", Medal(0xFFD08A4C, 0xFF864E22));
    sheet.Add("score_unlocked", Padlock(true, 0xFF3CC45A, 0xFFC9CED4));
    sheet.Add("score_finished", FinishedBadge());
    sheet.Add("score_locked", Padlock(false, 0xFF8E959E, 0xFF5B626C));
    sheet.Write(output, "data/interface/game_icons_sheet.json", "data/interface/game_icons_sheet.png");
}

Canvas Notice()
{
    // 512 x 600; the dismiss button occupies exactly the box (133, 499) of size 242 x 76.
    Canvas canvas(512, 600);
    // The shadow card is offset 4 right and 8 down from the 504 x 588 face.
    canvas.FillRoundedRect(4, 8, 508, 596, 30, 0x80000000);
    canvas.FillRoundedRect(0, 0, 504, 588, 30, 0xFFF7F1E3);
    canvas.StrokeRoundedRect(6, 6, 498, 582, 26, 6, 0xFFFF9F2E);
    // The header band is rounded; the rectangle from y 80 squares off its lower corners, so only
    // the top stays round.
    canvas.FillRoundedRect(6, 6, 498, 110, 26, 0xFFFF9F2E);
    canvas.FillRect(6, 80, 498, 110, 0xFFFF9F2E);
    Font const& bold = BoldFont();
    Font const& regular = RegularFont();
    // x 252 is the centre of the 504-pixel face.
    canvas.TextCentred(bold, "Early Build", 252, 58, 46, 0xFFFFF8F0);
    // Empty strings keep blank lines in the spacing.
    const char* lines[] = {"Thanks for trying Zingo Dash!",
                           "",
                           "This is an early version of the",
                           "game: tracks, times and looks",
                           "may still change, and a few",
                           "rough edges are to be expected.",
                           "",
                           "Race well, and have fun!"};
    float y = 170;
    for (const char* line : lines)
    {
        canvas.TextCentred(regular, line, 252, y, 26, kInk);
        y += 36;
    }
    // The button is drawn on its own canvas and pasted in, so it matches the other rest-state
    // buttons.
    const Canvas button = Button(242, 76, kRest, 20);
    canvas.Draw(button, 133, 499);
    // x 254 is the button's centre (133 + 242 / 2); the button's vertical centre is 537.
    canvas.TextCentred(bold, "Okay!", 254, 532, 34, 0xFFFFF8F0);
    return canvas;
}

Canvas DeveloperLive()
{
    // A pill shape: the shadow offset 2 right and 4 down, a red face with radius 36, a cream rim,
    // and a play mark from x 28 to 56.
    Canvas canvas(320, 80);
    canvas.FillRoundedRect(2, 4, 318, 78, 36, 0x80000000);
    canvas.FillRoundedRect(0, 0, 316, 74, 36, 0xFFD7262B);
    canvas.StrokeRoundedRect(3, 3, 313, 71, 33, 4, 0xFFFFF8F0);
    canvas.FillPolygon({{28, 20}, {56, 37}, {28, 54}}, 0xFFFFF8F0);
    // As large as fits between the play mark and the rounded end.
    float size = 30.0f;
    // The text must fit in 316 - 68 - 24 = 224 pixels. The size drops one point at a time; if it
    // is still too wide at 12, it stays at 12.
    while (size > 12.0f && BoldFont().Measure("DEVELOPER LIVE", size) > 316.0f - 68.0f - 24.0f)
    {
        size -= 1.0f;
    }
    // Starts 12 pixels after the play mark; at size 30 the vertical position is 37 + 10.8 = 47.8.
    canvas.Text(BoldFont(), "DEVELOPER LIVE", 68, 37 + 0.36f * size, size, 0xFFFFF8F0);
    return canvas;
}

Canvas LiveDot()
{
    Canvas canvas(24, 24);
    // The inner dot of radius 8 leaves a 3-pixel cream ring.
    canvas.FillCircle(12, 12, 11, 0xFFFFF8F0);
    canvas.FillCircle(12, 12, 8, 0xFFFF2020);
    return canvas;
}

void WriteNoticeSheet(Output& output)
{
    SpriteSheetBuilder sheet(1024);
    sheet.Add("alpha_notice", Notice());
    sheet.Add("developer_live", DeveloperLive());
    sheet.Add("developer_live_dot", LiveDot());
    sheet.Write(output, "data/alpha_notice_sheet.json", "data/interface/alpha_notice_sheet.png");
}
} // namespace

// Writes the interface sheet, the game icons sheet and the notice sheet, in that order, each to
// its own pair of files.
void WriteSpriteSheets(Output& output)
{
    WriteInterfaceSheet(output);
    WriteGameIconsSheet(output);
    WriteNoticeSheet(output);
}
} // namespace Content
