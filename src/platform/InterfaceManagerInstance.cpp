/*
 * Holds one replaceable pointer to the current host bridge, with a shared do-nothing object
 * standing in whenever no other is set.
 */
#include "platform/InterfaceManagerInstance.h"

#include "platform/InterfaceManager.h"

namespace {
// The static is built on first call, so it is ready even when the singleton is created very early,
// as during library load.
InterfaceManager& noHost() {
    static InterfaceManager base;
    return base;
}
} // namespace

InterfaceManagerInstance* InterfaceManagerInstance::getInstance() {
    static InterfaceManagerInstance* instance = new InterfaceManagerInstance();
    return instance;
}

InterfaceManagerInstance::InterfaceManagerInstance() : m_ptrInterfaceManager(&noHost()) {}

InterfaceManager* InterfaceManagerInstance::getInterfaceManager() const { return m_ptrInterfaceManager; }

void InterfaceManagerInstance::setInterfaceManager(InterfaceManager* manager) {
    m_ptrInterfaceManager = manager ? manager : &noHost();
}
