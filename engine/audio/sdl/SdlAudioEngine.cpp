#include "engine/audio/sdl/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace eng {

namespace {

// The most effects that can sound at once; further ones are dropped.
constexpr int kChannels = 16;

bool isSilentDriver(const char* name) {
    return name && (std::strcmp(name, "dummy") == 0 || std::strcmp(name, "disk") == 0);
}

// A chunk owned by SDL_mixer's allocator, so Mix_FreeChunk frees it like a loaded one.
Mix_Chunk* newChunk(Uint8* samples, Uint32 bytes) {
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) {
        // The samples belong to this function from the call on, so they are freed on failure too
        // and the caller must not free them again.
        SDL_free(samples);
        return nullptr;
    }
    // Tells Mix_FreeChunk that it must free the sample buffer along with the chunk.
    chunk->allocated = 1;
    chunk->abuf = samples;
    chunk->alen = bytes;
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

} // namespace

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::open(std::string& whyNot, bool acceptSilentDrivers) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!acceptSilentDrivers && isSilentDriver(driver)) {
        whyNot = std::string("the audio driver \"") + driver + "\" plays nothing";
        // Each failed exit after the subsystem has started must undo that start, as no engine
        // exists whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        whyNot = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // SDL_mixer marks a paused channel with the time of the pause, and a time of 0 reads as
    // "not paused": a pause within the first millisecond of SDL's clock would not stick.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    log("audio: sound effects through SDL_mixer on the \"%s\" driver", driver ? driver : "?");
    return std::unique_ptr<SdlAudioEngine>(new SdlAudioEngine());
}

SdlAudioEngine::~SdlAudioEngine() {
    // Order matters: channels stop first, then the chunks go, and only then are the mixer and the
    // audio subsystem closed.
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : _pitched) Mix_FreeChunk(chunk);
    for (auto& [file, chunk] : _chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioEngine::chunkFor(const std::string& file) {
    if (auto it = _chunks.find(file); it != _chunks.end()) return it->second;
    if (_failed.count(file)) return nullptr;
    // Read as every asset is (on a phone, from the APK); SDL_mixer decodes from the bytes.
    const auto bytes = FileUtils::getInstance().getDataFromFile(file);
    SDL_RWops* rw = bytes && !bytes->empty() ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())) : nullptr;
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        logWarning("audio: cannot load \"%s\": %s", file.c_str(), !bytes ? "no such asset" : rw ? Mix_GetError() : "it is empty");
        _failed.insert(file);
        return nullptr;
    }
    _chunks[file] = chunk;
    return chunk;
}

Mix_Chunk* SdlAudioEngine::pitchedChunkFor(const std::string& file, Mix_Chunk* original, float pitch) {
    // Pitches 1.5 and 1.504 both become key 150. The copy is made from the rounded value, so it
    // doesn't depend on which pitch was asked for first.
    auto key = std::make_pair(file, static_cast<int>(std::lround(pitch * 100)));
    if (auto it = _pitched.find(key); it != _pitched.end()) return it->second;

    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Loaded chunks are already in the device's format, so only the rate needs converting. With a
    // 44100 device and pitch 2, the samples are declared as 88200 and come out half as many.
    Mix_QuerySpec(&rate, &format, &channels);
    // Played back at the device rate, samples taken as recorded at rate × pitch sound pitch
    // times higher and last 1/pitch as long.
    SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(channels), key.second * rate / 100, format,
                                                 static_cast<Uint8>(channels), rate);
    Mix_Chunk* chunk = nullptr;
    if (stream && SDL_AudioStreamPut(stream, original->abuf, static_cast<int>(original->alen)) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        int bytes = SDL_AudioStreamAvailable(stream);
        // Asks for at least one byte, so a null result means that memory ran out and not that the
        // stream was empty.
        auto* samples = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(std::max(bytes, 1))));
        if (samples) bytes = SDL_AudioStreamGet(stream, samples, bytes);
        if (samples && bytes > 0) chunk = newChunk(samples, static_cast<Uint32>(bytes));
        else SDL_free(samples);
    }
    if (stream) SDL_FreeAudioStream(stream);
    if (!chunk) {
        logWarning("audio: cannot change the pitch of \"%s\"; it plays at its own pitch", file.c_str());
        // The original is not stored under the pitched key, so the next play at this pitch tries
        // the conversion again.
        return original;
    }
    _pitched[key] = chunk;
    return chunk;
}

void SdlAudioEngine::preloadEffect(const std::string& file) { chunkFor(file); }

unsigned SdlAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return 0;
    if (!(pitch > 0)) pitch = 1;  // also catches NaN
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    // Below half a hundredth the pitch would round to key 100, an unchanged copy, so the original
    // chunk serves.
    if (std::fabs(pitch - 1) >= 0.005f) chunk = pitchedChunkFor(file, chunk, pitch);

    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return 0;  // every channel busy: the effect is dropped, as a mixer would
    gain = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
    pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // Channels keep their volume and panning from earlier effects, so both are set for each play,
    // and before it starts.
    Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    // Centre keeps both sides at full level; turning right fades the left side out.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - pan)));
    // At pan 0.5 the left side gets 127.5, rounded to 128, and the right stays at 255; at pan 1
    // the left is silent.
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + pan)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    if (++_lastId == 0) ++_lastId;  // 0 means nothing plays
    return _lastId;
}

void SdlAudioEngine::pauseAllEffects() { Mix_Pause(-1); }
void SdlAudioEngine::resumeAllEffects() { Mix_Resume(-1); }
void SdlAudioEngine::pauseBackgroundMusic() { Mix_PauseMusic(); }

void SdlAudioEngine::unloadEffect(const std::string& file) {
    // Gathers the plain chunk and its pitched copies and takes them out of the maps first, so that
    // no later play can find a chunk about to be freed.
    std::vector<Mix_Chunk*> doomed;
    if (auto it = _chunks.find(file); it != _chunks.end()) {
        doomed.push_back(it->second);
        _chunks.erase(it);
    }
    for (auto it = _pitched.begin(); it != _pitched.end();) {
        if (it->first.first == file) {
            doomed.push_back(it->second);
            it = _pitched.erase(it);
        } else {
            ++it;
        }
    }
    // A channel must let go of a chunk before it is freed.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
        if (std::find(doomed.begin(), doomed.end(), Mix_GetChunk(ch)) != doomed.end()) Mix_HaltChannel(ch);
    }
    for (Mix_Chunk* chunk : doomed) Mix_FreeChunk(chunk);
    // Lets a file that failed before be tried, and warned about, again.
    _failed.erase(file);
}

} // namespace eng
