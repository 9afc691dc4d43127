// The place map: every accessor and the stats loader must survive any JSON.
#include "FuzzSupport.h"

#include "world/PlaceMapFile.h"
#include "world/StatsManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareFuzzEnvironment();
    const std::string text = fuzzText(data, size);
    rapidjson::Document doc;
    if (PlaceMapFile::parse(text, doc)) {
        for (const std::string& country : PlaceMapFile::countries(doc)) {
            PlaceMapFile::levelCount(doc, country);
            for (const std::string& state : PlaceMapFile::states(doc, country))
                PlaceMapFile::regions(doc, country, state);
        }
        // "India" is asked for whether or not the document holds it, so the lookups also meet an
        // absent country; the loop above passes only names that countries() returned.
        PlaceMapFile::levelCount(doc, "India");
        PlaceMapFile::states(doc, "India");
    }
    // Stands outside the if, so the loader also gets text that parse() turned down.
    StatsManager::getInstance()->LoadLevelMapDataFromText(text);
    return 0;
}
