#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include <cstdlib>

namespace engine {

Ref::~Ref() {
    if (m_alive) *m_alive = false;
}

void Ref::retain() {
    ++m_referenceCount;
}

void Ref::release() {
    if (m_referenceCount == 0) {
        // A release without a matching retain is a logic error; dying loudly beats corrupting memory.
        logWarning("Ref::release on an object without references");
        std::abort();
    }
    if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

std::shared_ptr<const bool> Ref::aliveFlag() const {
    if (!m_alive) m_alive = std::make_shared<bool>(true);
    return m_alive;
}

} // namespace engine
