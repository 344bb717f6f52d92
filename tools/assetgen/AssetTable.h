#pragma once
// The table of everything the generator makes: every sprite frame the game asks for by name
// (with the atlas it goes in, its size in pixels and what it shows), every single image file,
// the two bitmap fonts and the sounds. Header-only and free of Cairo, so the tests read the
// same table the generator draws from. Sizes are chosen for the scale each screen draws the
// picture at (a 220 px bar button drawn at 0.6 is 132 points on the 750-point-wide screen).
#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Languages.h"
#include "game/data/PlayModes.h"

namespace assetgen {

// Image1 and Skins are the two shared atlases; a File picture stays an image of its own. Size can
// force the choice: bg_game.png is 2208 pixels high, more than kMaxAtlasSide, so no atlas page
// could take it. Moving a row from one place to another changes how the game has to load that
// picture, even though its name stays the same.
enum class Where { Image1, Skins, File };

struct AssetRow {
    std::string_view name;
    Where where = Where::File;
    int width = 0;
    int height = 0;
    std::string_view shows;
    // Set for a picture with words on it: `name` is the English picture's, and every other
    // language has one more picture, its prefix before this base name ("zh_" + "quit_title.png").
    std::string_view baseName = {};
};

inline constexpr AssetRow kFixedAssetRows[] = {
    // ---- play field ---------------------------------------------------------------------
    {"game_ball.png", Where::Image1, 36, 36, "white dot (tinted by the game): lives icon, cut ends, board dots, bursts"},
    {"game_paused.png", Where::Image1, 88, 88, "pause button: two bars on a rounded violet key"},
    {"game_spin.png", Where::Image1, 150, 150, "spin ring: two white arrows chasing round the slicer"},
    {"game_across.png", Where::Image1, 180, 180, "plain corner slicer picture"},
    {"progress_strip.png", Where::Image1, 32, 144, "white core between dark edges, tinted and stretched: progress strip and cut bars (a cut's bar is 2/36 of this height: 8 points)"},
    {"coin.png", Where::Image1, 64, 64, "gold coin with a star"},
    {"crown.png", Where::Image1, 160, 120, "gold record crown"},
    {"hand.png", Where::Image1, 200, 240, "tutorial hand, fingertip at the top-left corner"},
    {"extralife_0.png", Where::Image1, 96, 96, "heart of three parts, none filled"},
    {"extralife_1.png", Where::Image1, 96, 96, "heart of three parts, one filled"},
    {"extralife_2.png", Where::Image1, 96, 96, "heart of three parts, two filled"},
    {"extralife_3.png", Where::Image1, 96, 96, "full glowing heart: an extra life"},
    {"tool_quick.png", Where::Image1, 176, 176, "quick tool key: lightning bolt, price pill at the bottom"},
    {"tool_garbage.png", Where::Image1, 176, 176, "garbage tool key: bin with a swap arrow, price pill"},
    {"timeDevice.png", Where::Image1, 84, 84, "light stopwatch (tinted red when time runs out)"},
    // ---- main menu, bar buttons, pause overlay --------------------------------------------
    {"main_classic_title.png", Where::Image1, 700, 220, "game title in English", "main_classic_title.png"},
    {"main_next_arrow.png", Where::Image1, 100, 128, "carousel arrow pointing right"},
    {"help.png", Where::Image1, 104, 104, "round help key with a question mark"},
    {"main_store.png", Where::Image1, 220, 220, "round shop key: shopping bag"},
    {"main_center.png", Where::Image1, 220, 220, "round leaderboard key: podium"},
    {"buttonSound_open.png", Where::Image1, 220, 220, "round sound key: speaker with waves"},
    {"buttonSound_close.png", Where::Image1, 220, 220, "round sound key: speaker crossed out"},
    {"main_game.png", Where::Image1, 220, 220, "round home key: house"},
    {"pause_paused.png", Where::Image1, 220, 220, "round resume key: play triangle"},
    {"pause_restart.png", Where::Image1, 220, 220, "round restart key: circular arrow"},
    // ---- end screen and extra-life offer --------------------------------------------------
    {"end_circle.png", Where::Image1, 240, 240, "reward badge: gold starburst disc"},
    {"end_play.png", Where::Image1, 560, 150, "wide key: REPLAY", "end_play.png"},
    {"end_modes.png", Where::Image1, 560, 150, "wide key: MODES", "end_modes.png"},
    {"extra_close.png", Where::Image1, 64, 64, "round close key with a cross"},
    {"extra_coin.png", Where::Image1, 440, 150, "wide gold key: coin and 150"},
    {"extra_video.png", Where::Image1, 440, 150, "wide green key: video camera and a heart"},
    {"extra_black.png", Where::Image1, 124, 124, "countdown ring fill: coral disc"},
    {"extra_white.png", Where::Image1, 100, 100, "countdown ring face: white disc"},
    // ---- quit, rate and not-enough-coins dialogs ------------------------------------------
    {"English_quit_title.png", Where::Image1, 900, 220, "quit title: Quit the game?", "quit_title.png"},
    {"English_quit_yes.png", Where::Image1, 420, 150, "key: YES (red)", "quit_yes.png"},
    {"English_quit_no.png", Where::Image1, 420, 150, "key: NO (green)", "quit_no.png"},
    {"English_rateBut.png", Where::Image1, 320, 100, "key: RATE", "rateBut.png"},
    {"English_noenough_yes.png", Where::Image1, 440, 140, "key: video camera and FREE COINS", "noenough_yes.png"},
    // ---- shop -----------------------------------------------------------------------------
    {"shop_balls_nor.png", Where::Image1, 400, 110, "tab BALLS, not active", "shop_balls_nor.png"},
    {"shop_balls_selected.png", Where::Image1, 400, 110, "tab BALLS, active", "shop_balls_selected.png"},
    {"shop_slicers_nor.png", Where::Image1, 400, 110, "tab SLICERS, not active", "shop_slicers_nor.png"},
    {"shop_slicers_selected.png", Where::Image1, 400, 110, "tab SLICERS, active", "shop_slicers_selected.png"},
    {"shop_back.png", Where::Image1, 300, 120, "back key: arrow pointing left"},
    {"shop_video.png", Where::Image1, 320, 120, "free-coins key: video camera, plus and coin"},
    {"shop_item_selected.png", Where::Image1, 200, 200, "shop cell frame, selected: glowing yellow ring"},
    {"shop_item_show.png", Where::Image1, 200, 200, "shop cell frame, owned: quiet rounded tile"},
    {"shop_locked_ball.png", Where::Image1, 160, 160, "locked ball cell: a ball's dim silhouette behind a padlock"},
    {"shop_locked_slicer.png", Where::Image1, 160, 160, "locked slicer cell: a slicer's dim silhouette behind a padlock"},
    {"shop_item_coin.png", Where::Image1, 300, 64, "price badge: dark pill with a coin on the right (wide, so four-digit prices fit; inset so neighbours keep a gap)"},
    // ---- ball skins: each recognisable at a glance ----------------------------------------
    {"skin_0.png", Where::Skins, 100, 100, "ball: white pearl"},
    {"skin_1.png", Where::Skins, 100, 100, "ball: yellow"},
    {"skin_2.png", Where::Skins, 100, 100, "ball: cyan"},
    {"skin_3.png", Where::Skins, 100, 100, "ball: pink"},
    {"skin_4.png", Where::Skins, 100, 100, "ball: indigo"},
    {"skin_5.png", Where::Skins, 100, 100, "ball: orange"},
    {"skin_6.png", Where::Skins, 100, 100, "ball: violet"},
    {"skin_7.png", Where::Skins, 100, 100, "ball: red"},
    {"skin_8.png", Where::Skins, 100, 100, "ball: green"},
    {"skin_9.png", Where::Skins, 100, 100, "ball: smiling face"},
    {"skin_10.png", Where::Skins, 100, 100, "ball: watermelon"},
    {"skin_11.png", Where::Skins, 100, 100, "ball: orange fruit with seams"},
    {"skin_12.png", Where::Skins, 100, 100, "ball: two-tone yellow and cyan halves"},
    {"skin_13.png", Where::Skins, 100, 100, "ball: target rings"},
    {"skin_14.png", Where::Skins, 100, 100, "ball: striped candy"},
    {"skin_15.png", Where::Skins, 100, 100, "ball: ringed planet"},
    {"skin_16.png", Where::Skins, 100, 100, "ball: star on blue"},
    {"skin_17.png", Where::Skins, 100, 100, "ball: eye"},
    {"skin_18.png", Where::Skins, 100, 100, "ball: polka dots"},
    {"skin_19.png", Where::Skins, 100, 100, "ball: rainbow wheel of the eight level colours"},
    {"skin_20.png", Where::Skins, 100, 100, "ball: glowing magenta core"},
    // ---- shop icons of the slicers --------------------------------------------------------
    {"slicers0.png", Where::Skins, 180, 180, "slicer icon 0: azure"},
    {"slicers1.png", Where::Skins, 180, 180, "slicer icon 1: yellow"},
    {"slicers2.png", Where::Skins, 180, 180, "slicer icon 2: cyan"},
    {"slicers3.png", Where::Skins, 180, 180, "slicer icon 3: pink"},
    {"slicers4.png", Where::Skins, 180, 180, "slicer icon 4: indigo"},
    {"slicers5.png", Where::Skins, 180, 180, "slicer icon 5: orange"},
    {"slicers6.png", Where::Skins, 180, 180, "slicer icon 6: violet stripes"},
    {"slicers7.png", Where::Skins, 180, 180, "slicer icon 7: red dots"},
    {"slicers8.png", Where::Skins, 180, 180, "slicer icon 8: green chevrons"},
    {"slicers9.png", Where::Skins, 180, 180, "slicer icon 9: yellow-pink gradient"},
    {"slicers10.png", Where::Skins, 180, 180, "slicer icon 10: cyan checks"},
    {"slicers11.png", Where::Skins, 180, 180, "slicer icon 11: gold with stars"},
    {"slicers12.png", Where::Skins, 180, 180, "slicer icon 12: rainbow bands"},
    {"slicers13.png", Where::Skins, 180, 180, "slicer icon 13: dark with neon edge"},
    {"slicers14.png", Where::Skins, 180, 180, "slicer icon 14: candy stripes"},
    // ---- single images ----------------------------------------------------------------------
    {"bg_game.png", Where::File, 1242, 2208, "dark night-blue ground with a faint grid and soft glows"},
    {"loading_bg.png", Where::File, 1242, 2208, "loading ground with the game's emblem"},
    {"across.png", Where::File, 220, 220, "loading ring in the eight level colours"},
    {"English_loading.png", Where::File, 600, 120, "caption: LOADING...", "loading.png"},
    {"game_progressStrip.png", Where::File, 508, 96, "light pill: the mode cards' progress strip"},
    {"English_bg_help.png", Where::File, 1242, 2208, "how-to-play sheet in English", "bg_help.png"},
    {"English_rateBg.png", Where::File, 600, 520, "rate panel in English: five stars", "rateBg.png"},
    {"slicer_0.png", Where::File, 720, 180, "slicer 0: azure; cells straight, straight+spin, corner, corner+spin"},
    {"slicer_1.png", Where::File, 720, 180, "slicer 1: yellow"},
    {"slicer_2.png", Where::File, 720, 180, "slicer 2: cyan"},
    {"slicer_3.png", Where::File, 720, 180, "slicer 3: pink"},
    {"slicer_4.png", Where::File, 720, 180, "slicer 4: indigo"},
    {"slicer_5.png", Where::File, 720, 180, "slicer 5: orange"},
    {"slicer_6.png", Where::File, 720, 180, "slicer 6: violet stripes"},
    {"slicer_7.png", Where::File, 720, 180, "slicer 7: red dots"},
    {"slicer_8.png", Where::File, 720, 180, "slicer 8: green chevrons"},
    {"slicer_9.png", Where::File, 720, 180, "slicer 9: yellow-pink gradient"},
    {"slicer_10.png", Where::File, 720, 180, "slicer 10: cyan checks"},
    {"slicer_11.png", Where::File, 720, 180, "slicer 11: gold with stars"},
    {"slicer_12.png", Where::File, 720, 180, "slicer 12: rainbow bands"},
    {"slicer_13.png", Where::File, 720, 180, "slicer 13: dark with neon edge"},
    {"slicer_14.png", Where::File, 720, 180, "slicer 14: candy stripes"},
};

// Every picture the generator makes: the rows above, a localised row in every language of the
// game's table (English first, each other language right after it), and a mode card for each
// play mode of the game's table (a mode's own little scene, its colour round the edge).
inline const std::vector<AssetRow>& assetRows() {
    static const std::vector<AssetRow> rows = [] {
        static std::deque<std::string> names;  // the localised names the rows point into
        std::vector<AssetRow> all;
        for (const AssetRow& row : kFixedAssetRows) {
            all.push_back(row);
            if (row.baseName.empty()) continue;
            for (const Language& language : kLanguages) {
                if (std::string_view(language.code) == "en") continue;
                AssetRow local = row;
                local.name = names.emplace_back(localisedPicture(language, row.name, row.baseName));
                if (!language.picturesInAtlas) local.where = Where::File;
                all.push_back(local);
            }
        }
        for (const PlayMode& mode : kPlayModes) all.push_back({mode.cardPicture, Where::File, 540, 836, "mode card"});
        return all;
    }();
    return rows;
}

// Ball skins are numbered from 0 without gaps, so the last is skin_20.png. A new one needs its
// row, skin_21.png, and a count of 22; with the row alone, a loop up to this count would stop
// before reaching it.
inline constexpr int kSkinCount = 21;
// Each slicer has two rows, an icon such as slicers14.png and a strip such as slicer_14.png, so 15
// slicers take 30 rows. A sixteenth would need both slicers15.png and slicer_15.png besides the
// new count.
inline constexpr int kSlicerCount = 15;
// Side in pixels of one square cell in a slicer strip. A strip is 720 by 180, so it holds 720 /
// 180 = 4 cells, starting at x = 0, 180, 360 and 540. The rows spell their sizes out: a cell of
// 200 would also need every strip row changed to 800 by 200.
inline constexpr int kSlicerCell = 180;
// Kept a power of two to suit packAtlas, which doubles the side from 64 up to its limit: with 3000
// the largest page tried would still be 2048.
inline constexpr int kMaxAtlasSide = 2048;

// Base names of the atlases, without an extension. Where::File has no counterpart, as its rows
// carry their own file names.
inline constexpr std::string_view kImage1Atlas = "image1";
inline constexpr std::string_view kSkinsAtlas = "skins";

// Bitmap fonts: the numerals font holds exactly these characters; the text font holds printable
// ASCII and every character of the game's text list (game/data/GameTexts.h).
inline constexpr std::string_view kNumberFont = "fonts/ARI_NUMBLE.fnt";
inline constexpr std::string_view kNumberFontChars = "0123456789+/-: ";
inline constexpr std::string_view kTextFont = "fonts/FONT_SansGB65.fnt";
// The glyphs' outline: a deep night with hardly any hue, so a tinted face keeps its own; narrow
// and nearly opaque, so white words over play keep a crisp edge and words tinted dark come out
// clean instead of inside a grey halo.
inline constexpr unsigned char kGlyphOutline[3] = {16, 16, 28};
inline constexpr unsigned char kGlyphOutlineAlpha = 224;

// The white dot's dark rim, in pixels of its 36-pixel picture.
inline constexpr double kDotRim = 2.5;
// The progress strip's edges (its core is white).
inline constexpr unsigned char kStripEdge[3] = {78, 80, 96};

// The length is written out, unlike that of kAssetRows. A twelfth sound does not compile until the
// 11 is raised, but taking one away without lowering it does compile and leaves an empty name at
// the end, which a loop over the list would treat as a file.
inline constexpr std::array<std::string_view, 11> kSoundFiles = {
    "sounds/button.wav", "sounds/drop1.wav",   "sounds/drop2.wav",   "sounds/Sound_0.wav",
    "sounds/Sound_1.wav", "sounds/Sound_2.wav", "sounds/Sound_3.wav", "sounds/Sound_4.wav",
    "sounds/Sound_5.wav", "sounds/Sound_6.wav", "sounds/win.wav",
};

// Has no row in kAssetRows, so a loop over the table does not meet it.
inline constexpr std::string_view kContactSheet = "contact-sheet.png";

} // namespace assetgen
