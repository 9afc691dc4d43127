#include "platform/WindowPlace.h"

#include "engine/storage/AtomicFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
// Beyond any screen: a larger number is a damaged file, not a window.
constexpr int kMaxCoordinate = 100000;
constexpr int kMaxSide = 16384;
} // namespace

std::optional<WindowPlace> WindowPlace::load(const std::string& path, bool* damaged) {
    std::ifstream in(path);
    // Cleared before the file is checked, so a missing file is not reported as damaged.
    if (damaged) *damaged = false;
    if (!in) return std::nullopt;
    std::optional<WindowPlace> place = parse(in);
    if (!place && damaged) *damaged = true;
    return place;
}

std::optional<WindowPlace> WindowPlace::parse(std::istream& in) {
    std::string line;
    if (!std::getline(in, line) || line.size() > 200) return std::nullopt;
    std::istringstream fields(line);
    WindowPlace place;
    int fullscreen = 0;
    std::string rest;
    // The second read must fail: "10 20 800 600 0" passes, while a sixth word after it rejects the
    // line.
    if (!(fields >> place.x >> place.y >> place.width >> place.height >> fullscreen) || (fields >> rest))
        return std::nullopt;
    const auto within = [](int v, int limit) { return v >= -limit && v <= limit; };
    if (!within(place.x, kMaxCoordinate) || !within(place.y, kMaxCoordinate)) return std::nullopt;
    if (place.width < 1 || place.height < 1 || place.width > kMaxSide || place.height > kMaxSide) return std::nullopt;
    if (fullscreen != 0 && fullscreen != 1) return std::nullopt;
    place.fullscreen = fullscreen == 1;
    return place;
}

bool WindowPlace::save(const std::string& path) const {
    // Through the checked writer of every other file: no temporary file is left behind when the place cannot be
    // written (window.txt a directory, a full disk).
    const std::string line = std::to_string(x) + ' ' + std::to_string(y) + ' ' + std::to_string(width) + ' ' +
                             std::to_string(height) + ' ' + (fullscreen ? '1' : '0') + '\n';
    return AtomicFile::write(path, line);
}

} // namespace engine
