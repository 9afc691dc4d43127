/*
 * Turns feed JSON into the promotion structures, treating each member as optional. Both parsers
 * look members up through FindMember and check the type before reading, because rapidjson's typed
 * getters assert on a wrong type. One fills a strip's parallel URL lists, the other a list of
 * candidate entries for a named array.
 */
#include "promotion/PromotionFeed.h"

#include "app/JsonText.h"

namespace {
std::string text(const rapidjson::Value& object, const char* name) {
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString()) return {};
    std::string value(member->value.GetString(), member->value.GetStringLength());
    if (value.size() > PromotionFeed::kMaxText) value.resize(PromotionFeed::kMaxText);
    return value;
}

// Only a JSON boolean counts: 1 or "true" in quotes gives false, so such an app stays hidden.
bool isTrue(const rapidjson::Value& object, const char* name) {
    const auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsBool() && member->value.GetBool();
}
} // namespace

bool PromotionFeed::parseAppList(const std::string& json, PromotedAppList& list) {
    rapidjson::Document document;
    // JSON whose root is not an object is refused like malformed text, before the list is touched.
    if (!parseJsonText(json, document) || !document.IsObject()) return false;
    const auto visible = document.FindMember("isMoreGamesVisible");
    if (visible != document.MemberEnd() && visible->value.IsBool()) {
        list.visible = visible->value.GetBool();
        if (list.visible) {
            list.appUrls.clear();
            list.iconUrls.clear();
        }
    }
    const auto apps = document.FindMember("appList");
    if (apps == document.MemberEnd() || !apps->value.IsArray()) return true;
    for (const rapidjson::Value& app : apps->value.GetArray()) {
        // Hidden entries do not use up places: after the lists are emptied, a feed of eight apps
        // whose first two are hidden still gives six.
        if (list.iconUrls.size() >= kMaxApps) break;
        if (!app.IsObject() || !isTrue(app, "isVisible")) continue;
        // Both lists grow together, with an empty string for a missing member, so one index means
        // the same app in both.
        list.appUrls.push_back(text(app, "appUrl"));
        list.iconUrls.push_back(text(app, "imageUrl"));
    }
    return true;
}

PromotionFeed::Result PromotionFeed::parseEntries(const std::string& json, const char* arrayName,
                                                  std::vector<PromotionEntry>& entries) {
    // Emptied before parsing, so a failed read leaves no candidates from an earlier feed. Parsed
    // can also come with no entries, when the array is empty.
    entries.clear();
    rapidjson::Document document;
    if (!parseJsonText(json, document)) return Result::BadJson;
    if (!document.IsObject()) return Result::NoArray;
    const auto array = document.FindMember(arrayName);
    if (array == document.MemberEnd() || !array->value.IsArray()) return Result::NoArray;
    for (const rapidjson::Value& item : array->value.GetArray()) {
        if (!item.IsObject()) continue;
        if (entries.size() >= 64) break; // a feed of thousands is an attack, not a catalogue
        // The values follow the field order of PromotionEntry; as all are strings, reordering that
        // struct would swap them without a compile error.
        entries.push_back({text(item, "appPackage"), text(item, "title"), text(item, "desc"), text(item, "url_app"),
                           text(item, "url_image")});
    }
    return Result::Parsed;
}
