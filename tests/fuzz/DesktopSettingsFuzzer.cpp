// The desktop settings file: any text parses into some settings.
#include "FuzzSupport.h"

#include "platform/desktop/DesktopSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const DesktopSettings settings = DesktopSettings::parse(fuzzText(data, size));
    for (const auto& [key, value] : settings.values())
        settings.get(key);
    return 0;
}
