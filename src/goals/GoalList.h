#pragma once

#include "goals/GoalElement.h"

#include "rapidjson/document.h"
#include "rapidjson/stringbuffer.h"
#include "rapidjson/writer.h"

#include <memory>
#include <string>
#include <vector>

/// The goals of one engine in file order, with the counting and claim rules that achievements and daily
/// missions share. `Observer` is built from the JSON text of one element and offers IsCompleted(),
/// GetJsonData(allocator) and the members m_bRewardClaimed and m_iReward.
template <typename Observer> class GoalList {
public:
    /// Drops every goal.
    void clear() { m_observers.clear(); }
    /// Appends a goal for every usable element of `array` (complete, of the right types and in range).
    void append(const rapidjson::Value& array) {
        if (!array.IsArray()) return;
        for (const rapidjson::Value& value : array.GetArray()) {
            GoalElement element;
            if (element.read(value)) m_observers.push_back(std::make_unique<Observer>(element.toText()));
        }
    }

    /// Returns the number of goals.
    int size() const { return static_cast<int>(m_observers.size()); }
    /// Returns the goal at `index`, or null outside the list.
    Observer* at(int index) const {
        return index >= 0 && index < size() ? m_observers[static_cast<size_t>(index)].get() : nullptr;
    }
    /// Returns the goals as plain pointers (still owned by the list).
    std::vector<Observer*> pointers() const {
        std::vector<Observer*> list;
        for (const auto& observer : m_observers)
            list.push_back(observer.get());
        return list;
    }

    /// Calls `update(observer)` for every goal not completed yet (the check may unlock a goal).
    template <typename Update> void updateUnfinished(Update update) {
        for (const auto& observer : m_observers) {
            if (!observer->IsCompleted()) update(*observer);
        }
    }
    /// Evaluates every goal without stopping early; true when all are completed (also for none).
    bool evaluateAll() {
        bool all = true;
        for (const auto& observer : m_observers)
            all = observer->IsCompleted() && all;
        return all;
    }
    /// Returns the goals that are completed (evaluating may unlock).
    int completedCount() {
        int count = 0;
        for (const auto& observer : m_observers)
            count += observer->IsCompleted() ? 1 : 0;
        return count;
    }
    /// Returns the completed goals whose reward is not claimed yet (evaluating may unlock).
    int countToClaim() {
        int count = 0;
        for (const auto& observer : m_observers)
            count += observer->IsCompleted() && !observer->m_bRewardClaimed;
        return count;
    }
    /// Returns true when there are goals and every reward is claimed.
    bool allClaimed() const {
        if (m_observers.empty()) return false;
        for (const auto& observer : m_observers) {
            if (!observer->m_bRewardClaimed) return false;
        }
        return true;
    }
    /// Returns the claimed flag of the goal at `index`; false outside the list.
    bool isClaimed(int index) const {
        const Observer* observer = at(index);
        return observer && observer->m_bRewardClaimed;
    }

    /// Returns the compact text of a root object with one member `key` holding every goal in list order.
    std::string toText(const char* key) const {
        rapidjson::Document document(rapidjson::kObjectType);
        auto& allocator = document.GetAllocator();
        rapidjson::Value array(rapidjson::kArrayType);
        for (const auto& observer : m_observers)
            array.PushBack(observer->GetJsonData(allocator), allocator);
        document.AddMember(rapidjson::Value(key, allocator), array, allocator);
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        return std::string(buffer.GetString(), buffer.GetSize());
    }

private:
    std::vector<std::unique_ptr<Observer>> m_observers;
};
