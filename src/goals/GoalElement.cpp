/*
 * Converts a goal between its JSON form and the GoalElement struct, in both directions. Reading
 * goes member by member through the three helpers, and readText parses its text before handing the
 * document to read. Writing goes through toJson, which toText serialises. Value ranges are checked
 * only on reading; toJson writes the fields as they stand.
 */
#include "goals/GoalElement.h"

#include "app/JsonText.h"

#include "rapidjson/stringbuffer.h"
#include "rapidjson/writer.h"

#include <climits>

namespace {
// On failure `out` keeps its earlier value, so a missing or mistyped member leaves the default in
// place.
bool readString(const rapidjson::Value& object, const char* key, std::string& out) {
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString()) return false;
    out.assign(member->value.GetString(), member->value.GetStringLength());
    return true;
}

// IsInt refuses fractions and numbers outside int, so 2.5 and 3000000000 both fail, as does a
// value below `lowest`; `out` is then left unchanged.
bool readInt(const rapidjson::Value& object, const char* key, int lowest, int& out) {
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsInt()) return false;
    const int value = member->value.GetInt();
    if (value < lowest) return false;
    out = value;
    return true;
}

// A boolean counts as true only when it is the JSON value true; any other value of the member reads as false.
bool readBool(const rapidjson::Value& object, const char* key, bool& out) {
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd()) return false;
    out = member->value.IsTrue();
    return true;
}
} // namespace

bool GoalElement::read(const rapidjson::Value& value) {
    if (!value.IsObject()) return false;
    bool complete = readString(value, "Name", name);
    // The reading call stands left of && so that it runs even when an earlier member failed. With
    // the operands swapped, the first failure would skip all later members, and GoalProgress would
    // lose values it could still use.
    complete = readString(value, "KeyTag", keyTag) && complete;
    complete = readInt(value, "CurrCount", 0, currCount) && complete;
    complete = readInt(value, "Target", 1, target) && complete;
    complete = readInt(value, "Reward", 0, reward) && complete;
    complete = readBool(value, "RewardClaimed", rewardClaimed) && complete;
    complete = readBool(value, "Status", status) && complete;
    return complete;
}

bool GoalElement::readText(const std::string& text) {
    rapidjson::Document document;
    return parseGoalText(text, document) && read(document);
}

rapidjson::Value GoalElement::toJson(rapidjson::Document::AllocatorType& allocator) const {
    rapidjson::Value object(rapidjson::kObjectType);
    // Passing the allocator makes RapidJSON copy the characters. The returned value must not point
    // into this element, because GoalProgress::GetJsonData builds it from a local one that is gone
    // on return.
    object.AddMember("Name", rapidjson::Value(name.c_str(), static_cast<rapidjson::SizeType>(name.size()), allocator),
                     allocator);
    object.AddMember("CurrCount", currCount, allocator);
    object.AddMember("KeyTag",
                     rapidjson::Value(keyTag.c_str(), static_cast<rapidjson::SizeType>(keyTag.size()), allocator),
                     allocator);
    object.AddMember("Target", target, allocator);
    object.AddMember("Reward", reward, allocator);
    object.AddMember("RewardClaimed", rewardClaimed, allocator);
    object.AddMember("Status", status, allocator);
    return object;
}

std::string GoalElement::toText() const {
    rapidjson::Document document;
    // The document serves only as owner of the allocator, and has to outlive `object`, whose
    // memory comes from it.
    rapidjson::Value object = toJson(document.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    object.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

int addGoalCount(int count, int n) {
    // The sum is formed in long long because int could overflow: INT_MAX + 1 is held exactly and
    // then cut to INT_MAX, while 3 + -5 gives -2 and returns 0.
    const long long sum = static_cast<long long>(count) + n;
    if (sum < 0) return 0;
    if (sum > INT_MAX) return INT_MAX;
    return static_cast<int>(sum);
}

bool parseGoalText(const std::string& text, rapidjson::Document& document) {
    return parseJsonText(text, document);
}
