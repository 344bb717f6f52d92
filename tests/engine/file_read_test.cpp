// The one reading loop every asset goes through, on SDL_RWops: from memory (what an APK's
// asset amounts to), from a stream that does not say its size, and the ways a read goes wrong.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/resources/FileRead.h"
#include "engine/resources/Image.h"
#include "engine/resources/sdl/RWopsRead.h"

namespace {

using eng::files::readAll;

// A stream over bytes that does not say its size and may stop answering part way, as a pipe
// or a failing device would.
struct Trickle {
    std::vector<unsigned char> bytes;
    // The read position, which the tests also look at afterwards: still 0 means no byte was ever
    // handed out.
    std::size_t at = 0;
    std::size_t failAfter = SIZE_MAX;  // reads stop here (an error, not the end)
    bool saysSize = false;
};

// The stream only borrows `t`, so `t` must outlive it. Closing frees the SDL_RWops and leaves `t`
// alone, so its bytes and position can still be checked once the read is over.
SDL_RWops* trickleStream(Trickle& t) {
    SDL_RWops* rw = SDL_AllocRW();
    rw->hidden.unknown.data1 = &t;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        auto* t = static_cast<Trickle*>(self->hidden.unknown.data1);
        // A negative size is SDL's way of saying the length is unknown.
        return t->saysSize ? static_cast<Sint64>(t->bytes.size()) : -1;
    };
    // Seeking fails too, so the length cannot be found by jumping to the end.
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops* self, void* out, size_t size, size_t count) -> size_t {
        auto* t = static_cast<Trickle*>(self->hidden.unknown.data1);
        // The smallest of what is asked for, what is left, and what may be read before the failure
        // point. The inner min keeps the unsigned subtraction from wrapping: with failAfter 150000
        // and at 150000 it gives 0.
        std::size_t n = std::min({size * count, t->bytes.size() - t->at, t->failAfter - std::min(t->failAfter, t->at)});
        // Short reads force the caller to loop: 200000 bytes take at least 200 calls.
        n = std::min<std::size_t>(n, 1000);  // never more than a little at a time
        if (n > 0) std::memcpy(out, t->bytes.data() + t->at, n);
        t->at += n;
        // SDL2 counts whole items, not bytes. Zero comes back both at the end and at failAfter, so
        // only a stream that says its size shows that it was cut short.
        return n / size;
    };
    rw->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

std::vector<unsigned char> counting(std::size_t n) {
    std::vector<unsigned char> v(n);
    // Values wrap at 256 (index 37 gives 259, stored as 3). A lost or repeated 1000-byte piece
    // shows up, since 1000 is not a multiple of 256.
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<unsigned char>(i * 7);
    return v;
}

TEST(FileRead, AnAssetReadFromMemoryDecodesAsTheFileDoes) {
    const std::string path = std::string(SLICEFIELD_TEST_ASSET_DIR) + "/image1.png";
    const auto file = eng::files::readWhole(path);
    ASSERT_TRUE(file && file->size() > 1000) << path;
    std::string error;
    // SDL reads straight from the file's buffer without copying it, so `file` has to stay alive
    // through the call. The limit equals the size, which must still be accepted.
    const auto fromMemory = readAll(SDL_RWFromConstMem(file->data(), static_cast<int>(file->size())), file->size(), error);
    ASSERT_TRUE(fromMemory) << error;
    EXPECT_EQ(*fromMemory, *file);

    eng::Image fromFile, decoded;
    ASSERT_TRUE(fromFile.initWithFile(path));
    ASSERT_TRUE(decoded.initWithEncodedData(fromMemory->data(), fromMemory->size()));
    EXPECT_EQ(decoded.width(), fromFile.width());
    EXPECT_EQ(decoded.height(), fromFile.height());
    EXPECT_EQ(std::memcmp(decoded.pixelAt(0, 0), fromFile.pixelAt(0, 0), static_cast<std::size_t>(decoded.width()) * decoded.height() * 4), 0);
}

TEST(FileRead, StreamsAreReadWholeWithinTheLimitAndRefusedBeyondIt) {
    struct Case {
        const char* name;
        std::size_t length, limit, failAfter;
        bool saysSize, read;
    };
    const Case cases[] = {
        {"a stream that says its size", 200000, 300000, SIZE_MAX, true, true},
        {"a stream that does not, read in blocks", 200000, 300000, SIZE_MAX, false, true},
        {"exactly the limit", 65536, 65536, SIZE_MAX, false, true},
        {"an empty stream", 0, 10, SIZE_MAX, false, true},
        {"one byte beyond the limit, size unsaid", 65537, 65536, SIZE_MAX, false, false},
        {"a size said beyond the limit is refused before reading", 200000, 100000, SIZE_MAX, true, false},
        {"a read that stops short of the size said", 200000, 300000, 150000, true, false},
    };
    for (const Case& c : cases) {
        Trickle t;
        t.bytes = counting(c.length);
        t.saysSize = c.saysSize;
        t.failAfter = c.failAfter;
        std::string error;
        const auto got = readAll(trickleStream(t), c.limit, error);
        EXPECT_EQ(got.has_value(), c.read) << c.name << ": " << error;
        if (got && c.read) {
            EXPECT_EQ(*got, t.bytes) << c.name;
        } else if (!c.read) {
            EXPECT_FALSE(error.empty()) << c.name;
        }
        if (!c.read && c.saysSize && c.length > c.limit) {
            // With 200000 bytes said against a limit of 100000, the position must not have moved.
            EXPECT_EQ(t.at, 0u) << c.name << ": read before refusing";
        }
    }
}

TEST(FileRead, AFileThatCannotBeOpenedSaysSo) {
    std::string error;
    // A null stream is what SDL_RWFromFile gives when opening fails.
    EXPECT_FALSE(readAll(nullptr, 10, error));
    EXPECT_FALSE(eng::files::readWhole("/no/such/asset.png"));
    EXPECT_FALSE(eng::files::canOpen("/no/such/asset.png"));
}

} // namespace
