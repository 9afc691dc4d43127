#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

/// Holds references handed over by `Ref::autorelease()` and releases them when drained (once per frame).
class AutoreleasePool {
public:
    /// Returns the process-wide pool.
    static AutoreleasePool& getInstance();

    /// Takes over one reference of `object`.
    void addObject(Ref* object);
    /// Releases every held reference; objects autoreleased while draining wait for the next drain.
    void clear();
    /// Returns true when the pool holds a reference of `object`.
    bool contains(const Ref* object) const;
    /// Returns how many references the pool holds.
    size_t size() const { return m_objects.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> m_objects;
};

} // namespace engine
