/*
 * Runs actions one after another as a single timed action. Creation lays the parts end to end on
 * one clock, and update turns its progress into a time, finishes the parts that end by then and
 * passes the rest to the current part. At most one part is started at a time.
 */
#include "engine/actions/Sequence.h"

#include "ActionCreate.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    auto* sequence = new Sequence();
    return finishCreate(sequence, sequence->initWithActions(actions));
}

Sequence::~Sequence() {
    for (Action* action : m_actions)
        action->release();
}

bool Sequence::initWithActions(const std::vector<Action*>& actions) {
    double total = 0.0;
    for (Action* action : actions) {
        if (!action) continue;
        if (refuseEndlessPart(action, "Sequence")) return false;
        // Each kept part holds a reference that the destructor gives back.
        action->retain();
        m_actions.push_back(action);
        total += action->getDuration();
        // Running end times: durations 1, 2 and 0.5 give 1, 3 and 3.5.
        m_ends.push_back(total);
    }
    if (m_actions.empty()) return false;
    ActionInterval::initWithDuration(static_cast<float>(total));
    return true;
}

Sequence* Sequence::clone() const {
    std::vector<Action*> copies;
    for (const Action* action : m_actions)
        copies.push_back(action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<Action*> reversed;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        Action* back = (*it)->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Earlier parts were stopped as they finished, so only a started current part needs it.
    if (m_currentStarted && m_current < m_actions.size()) m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    // At the end the stored total is used, because the float duration may have rounded below it
    // and left the last part unfinished.
    const double now = t >= 1.0f ? m_ends.back() : static_cast<double>(t) * getDuration();
    while (m_current < m_actions.size()) {
        Action* part = m_actions[m_current];
        const double start = m_current == 0 ? 0.0 : m_ends[m_current - 1];
        const double end = m_ends[m_current];
        if (!m_currentStarted) {
            part->startWithTarget(target);
            m_currentStarted = true;
        }
        // One long frame may finish several parts: with ends 1, 3 and 3.5 and now at 3.2, two
        // parts get update(1) and the third gets 0.2 / 0.5 = 0.4.
        if (now + TIME_EPSILON < end) {
            const double span = end - start;
            part->update(static_cast<float>(std::clamp((now - start) / span, 0.0, 1.0)));
            return;
        }
        part->update(1.0f);
        // A part may stop the whole sequence (a call that removes the node); then nothing more may run.
        if (getTarget() != target || !m_currentStarted) return;
        part->stop();
        m_currentStarted = false;
        ++m_current;
    }
}

} // namespace engine
