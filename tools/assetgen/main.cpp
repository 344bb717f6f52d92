// slicefield-assets OUTDIR: draws every picture of the asset table, packs the atlases, bakes
// the two bitmap fonts, synthesises the sounds and writes a contact sheet. The same program
// gives the same bytes on every run: nothing depends on the time or on unseeded randomness,
// and the parallel jobs are independent of the order they run in.
#include <chrono>
#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "game/data/GameTexts.h"
#include "tools/assetgen/AssetTable.h"
#include "tools/assetgen/AtlasPacker.h"
#include "tools/assetgen/BitmapFontBaker.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/Drawers.h"
#include "tools/assetgen/PageIcons.h"
#include "tools/assetgen/ParallelFor.h"
#include "tools/assetgen/PlistWriter.h"
#include "tools/assetgen/PngEncoder.h"
#include "tools/assetgen/ReviewScreens.h"
#include "tools/assetgen/SoundSynth.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/WavWriter.h"

using namespace assetgen;

namespace {

constexpr int kAtlasPadding = 2;

// Printable ASCII first, then each code point of the game's texts, so a new text brings its own
// glyphs into the font. Repeated characters are not removed here.
std::vector<char32_t> textFontCharacters() {
    std::vector<char32_t> chars;
    for (char32_t c = 32; c <= 126; ++c) chars.push_back(c);
    for (const auto& t : slicefield::kGameTexts)
        for (const std::string_view s : t.text)
            for (char32_t c : codePointsOf(std::string(s))) chars.push_back(c);
    return chars;
}

// The fonts are baked at the largest scale a screen draws them at on a 1080 x 1920 phone
// (design points are 1.44 pixels there): the level number and the offer's countdown reach
// about 3 times their layout size, so 4 x 1.44; titles reach 1.4, and 2 covers 1.4 x 1.44.
FontLook numberFontLook() {
    // Bold digits thickened by a round white stroke: heavy, friendly numerals.
    return FontLook{"ARI_NUMBLE", "DejaVu Sans", 40, true, 1.5, 1.3, 4, "0123456789"};
}

FontLook textFontLook() { return FontLook{"FONT_SansGB65", kTextFamily, 40, true, 0, 1.1, 2}; }

// Compares the table and the drawers in both directions and reports each mismatch before
// returning, so one run shows them all. The render jobs look drawers up with at(), which throws
// for a missing name; this check catches that before any work starts.
bool checkTable(const DrawerMap& drawers) {
    bool ok = true;
    std::set<std::string> names;
    for (const AssetRow& row : assetRows()) {
        const std::string name(row.name);
        if (!names.insert(name).second) {
            std::fprintf(stderr, "slicefield-assets: %s is in the table twice\n", name.c_str());
            ok = false;
        }
        if (!drawers.count(name)) {
            std::fprintf(stderr, "slicefield-assets: nothing draws %s\n", name.c_str());
            ok = false;
        }
    }
    for (const auto& [name, fn] : drawers) {
        if (!names.count(name)) {
            std::fprintf(stderr, "slicefield-assets: %s is drawn but not in the table\n", name.c_str());
            ok = false;
        }
    }
    return ok;
}

// One packed page and the place of each picture on it. The write jobs keep pointers to these
// objects, so they must outlive the parallel write.
struct Atlas {
    std::string name;
    Picture page;
    std::vector<PlistFrame> frames;
};

// Packs the rows that go in one atlas and copies their pictures onto its page.
bool buildAtlas(Where where, std::string_view atlasName, const std::vector<Picture>& pictures, Atlas* out) {
    // rows[k] remembers which table row inputs[k] came from. The packed rectangles are read by the
    // same k, which leads back to the right picture and name.
    std::vector<size_t> rows;
    std::vector<PackInput> inputs;
    for (size_t i = 0; i < assetRows().size(); ++i) {
        if (assetRows()[i].where != where) continue;
        rows.push_back(i);
        inputs.push_back({assetRows()[i].width, assetRows()[i].height});
    }
    auto packed = packAtlas(inputs, kAtlasPadding, kMaxAtlasSide);
    if (!packed) {
        std::fprintf(stderr, "slicefield-assets: the frames of %.*s do not fit %d x %d\n",
                     static_cast<int>(atlasName.size()), atlasName.data(), kMaxAtlasSide, kMaxAtlasSide);
        return false;
    }
    out->name = std::string(atlasName);
    out->page = Picture(packed->pageWidth, packed->pageHeight);
    cairo_t* cr = cairo_create(out->page.surface());
    // SOURCE replaces the page's pixels, alpha included, instead of blending over them, so
    // translucent edges arrive unchanged.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (size_t k = 0; k < rows.size(); ++k) {
        const PackedRect& r = packed->rects[k];
        // The offset puts the picture's top left corner at the rectangle's, and the fill below
        // touches just that rectangle, leaving the neighbours alone.
        cairo_set_source_surface(cr, pictures[rows[k]].surface(), r.x, r.y);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_fill(cr);
        out->frames.push_back({std::string(assetRows()[rows[k]].name), r.x, r.y, r.width, r.height});
    }
    cairo_destroy(cr);
    // Flushing finishes pending drawing, so code that reads the surface's pixels directly sees the
    // full page.
    cairo_surface_flush(out->page.surface());
    return true;
}

} // namespace

// Works in stages: check the table, render everything in parallel, pack the atlases, queue the
// write jobs, then run those in parallel. A failure in an earlier stage returns before any queued
// write runs. The exit code is 2 for bad arguments, 1 for a failed stage and 0 on success.
int main(int argc, char** argv) {
    // --review DIR also writes every frame as its own PNG, for looking at one picture closely.
    std::string outDir, reviewDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A --review with nothing after it fails this test and falls through to the last branch,
        // as does any other option or a second folder. That branch clears outDir and ends the
        // loop, which leads to the usage text.
        if (arg == "--review" && i + 1 < argc) reviewDir = argv[++i];
        else if (outDir.empty() && arg.rfind("--", 0) != 0) outDir = arg;
        else outDir.clear(), i = argc;
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: slicefield-assets OUTDIR [--review DIR]\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();

    const DrawerMap drawers = allDrawers();
    if (!checkTable(drawers)) return 1;

    // Every picture, both fonts and every sound are independent jobs.
    const size_t pictureCount = assetRows().size();
    const size_t fontJobs = 2, soundJobs = kSoundFiles.size();
    std::vector<Picture> pictures(pictureCount);
    std::vector<BakedFont> fonts(fontJobs);
    std::vector<std::string> sounds(soundJobs);
    // One job number covers three ranges: with P pictures, 0 to P-1 are pictures, P is the number
    // font, P+1 the text font, and sounds start at P+2. The vectors have their full size before
    // the jobs start and each job writes just its own slots, so no lock is needed.
    std::vector<std::string> errors(pictureCount + fontJobs + soundJobs);
    parallelFor(errors.size(), [&](size_t job) {
        // Exceptions are caught inside the job and kept by job number, so messages come out in job
        // order rather than in the order the threads finished.
        try {
            if (job < pictureCount) {
                const AssetRow& row = assetRows()[job];
                pictures[job] = Picture::render(row.width, row.height, drawers.at(std::string(row.name)));
            } else if (job < pictureCount + fontJobs) {
                const bool numbers = job == pictureCount;
                fonts[job - pictureCount] =
                    numbers ? bakeFont(numberFontLook(), codePointsOf(std::string(kNumberFontChars)), "ARI_NUMBLE.png")
                            : bakeFont(textFontLook(), textFontCharacters(), "FONT_SansGB65.png");
            } else {
                const std::string name(kSoundFiles[job - pictureCount - fontJobs]);
                const auto samples = synthesise(name);
                // synthesise answers an unknown name with no samples. Throwing turns that into a
                // reported error instead of a WAV file with no sound in it.
                if (samples.empty()) throw std::runtime_error("no synthesis for " + name);
                sounds[job - pictureCount - fontJobs] = imaAdpcmWavBytes(toPcm(samples));
            }
        } catch (const std::exception& e) {
            errors[job] = e.what();
        }
    });
    bool ok = true;
    for (const auto& e : errors)
        if (!e.empty()) {
            std::fprintf(stderr, "slicefield-assets: %s\n", e.c_str());
            ok = false;
        }
    if (!ok) return 1;

    // Packing copies finished pixels, so it has to wait until the render jobs are done and free of
    // errors.
    Atlas atlases[2];
    if (!buildAtlas(Where::Image1, kImage1Atlas, pictures, &atlases[0])) return 1;
    if (!buildAtlas(Where::Skins, kSkinsAtlas, pictures, &atlases[1])) return 1;

    std::vector<SheetEntry> sheet;
    // The sheet stores pointers into pictures, and below into fonts, so neither vector may be
    // resized from here on.
    for (size_t i = 0; i < pictureCount; ++i) sheet.push_back({std::string(assetRows()[i].name), &pictures[i]});
    sheet.push_back({"fonts/ARI_NUMBLE.png", &fonts[0].page});
    sheet.push_back({"fonts/FONT_SansGB65.png", &fonts[1].page});
    Picture contact;

    // Writing is the slow part (PNG compression), so it runs in parallel as well.
    std::vector<std::function<bool()>> writes;
    for (const Atlas& a : atlases) {
        // The job runs long after this loop has ended, so it keeps the atlas's address by value in
        // pa rather than relying on the loop variable.
        writes.push_back([&, pa = &a] { return writeCompactPng(pa->page, outDir + "/" + pa->name + ".png"); });
        writes.push_back([&, pa = &a] {
            return writeTextFile(outDir + "/" + pa->name + ".plist",
                                 plistText(pa->frames, pa->name + ".png", pa->page.width(), pa->page.height()));
        });
    }
    // Rows of the two atlases are skipped here, as their pixels already go out with the atlas
    // page.
    for (size_t i = 0; i < pictureCount; ++i)
        if (assetRows()[i].where == Where::File)
            writes.push_back([&, i] { return writeCompactPng(pictures[i], outDir + "/" + std::string(assetRows()[i].name)); });
    writes.push_back([&] { return writeCompactPng(fonts[0].page, outDir + "/fonts/ARI_NUMBLE.png"); });
    writes.push_back([&] { return writeTextFile(outDir + "/" + std::string(kNumberFont), fonts[0].fntText); });
    writes.push_back([&] { return writeCompactPng(fonts[1].page, outDir + "/fonts/FONT_SansGB65.png"); });
    writes.push_back([&] { return writeTextFile(outDir + "/" + std::string(kTextFont), fonts[1].fntText); });
    for (size_t i = 0; i < soundJobs; ++i)
        writes.push_back([&, i] { return writeTextFile(outDir + "/" + std::string(kSoundFiles[i]), sounds[i]); });
    // The page's icons, in a folder of their own beside the game's assets.
    const std::vector<std::pair<std::string, Picture>> icons = pageIcons();
    // The names come from a structured binding, so the lambda takes pointers to the pair's members
    // instead. They stay valid because icons lives until main returns and is never changed.
    for (const auto& [name, picture] : icons)
        writes.push_back([&, pn = &name, pp = &picture] {
            return writeCompactPng(*pp, outDir + "/" + kPageIconFolder + "/" + *pn);
        });
    // Declared outside the review branch because queued jobs point into screens and run after that
    // branch has closed.
    std::vector<std::pair<std::string, Picture>> screens;
    BakedFont reviewFonts[2];
    if (!reviewDir.empty()) {
        for (size_t i = 0; i < pictureCount; ++i)
            writes.push_back([&, i] { return writePng(pictures[i], reviewDir + "/" + std::string(assetRows()[i].name)); });
        auto byName = [&](std::string_view name) -> const Picture* {
            for (size_t i = 0; i < pictureCount; ++i)
                if (assetRows()[i].name == name) return &pictures[i];
            return nullptr;
        };
        // This runs on the main thread, outside the jobs' own handlers, so an exception must be
        // caught here or it would end the program without a message.
        try {
            // The mock screens lay text out in font pixels: they get copies baked at scale 1.
            FontLook numbers = numberFontLook(), text = textFontLook();
            numbers.bakedScale = text.bakedScale = 1;
            reviewFonts[0] = bakeFont(numbers, codePointsOf(std::string(kNumberFontChars)), "ARI_NUMBLE.png");
            reviewFonts[1] = bakeFont(text, textFontCharacters(), "FONT_SansGB65.png");
            screens = reviewScreens({byName, &reviewFonts[0], &reviewFonts[1]});
        } catch (const std::exception& e) {
            std::fprintf(stderr, "slicefield-assets: %s\n", e.what());
            return 1;
        }
        for (const auto& [name, picture] : screens)
            writes.push_back([&, pn = &name, pp = &picture] { return writePng(*pp, reviewDir + "/" + *pn); });
    }
    // Drawing the sheet inside a job lets it overlap with the other writes. It reads pictures and
    // font pages that were finished earlier.
    writes.push_back([&] {
        contact = contactSheet(sheet);
        return writePng(contact, outDir + "/" + std::string(kContactSheet));
    });
    // char rather than bool: vector<bool> packs its flags into shared words, so jobs writing
    // neighbouring results would race. Starting at 0 means a job that throws counts as failed.
    std::vector<char> results(writes.size(), 0);
    parallelFor(writes.size(), [&](size_t i) {
        try {
            results[i] = writes[i]() ? 1 : 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "slicefield-assets: %s\n", e.what());
        }
    });
    // Failures are gathered after all the jobs have run, so one failed write does not stop the
    // others, and files already written stay on disk.
    for (char r : results)
        if (!r) ok = false;
    if (!ok) return 1;

    // A steady clock is unaffected by changes to the system time. The duration is just printed, so
    // it does not affect the bytes of the written files.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("slicefield-assets: %zu pictures (%zu in image1 %dx%d, %zu in skins %dx%d), 2 fonts, %zu sounds "
                "into %s in %.2f s\n",
                pictureCount, atlases[0].frames.size(), atlases[0].page.width(), atlases[0].page.height(),
                atlases[1].frames.size(), atlases[1].page.width(), atlases[1].page.height(), soundJobs,
                outDir.c_str(), seconds);
    return 0;
}
