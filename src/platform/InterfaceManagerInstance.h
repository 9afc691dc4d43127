#pragma once

class InterfaceManager;

/// Gives every caller the host bridge of the platform the game runs on. Callers ask for it at each use and keep
/// no pointer. Until a host installs its implementation, the base `InterfaceManager` (no host) answers.
class InterfaceManagerInstance {
public:
    /// Returns the singleton, creating it on first use; it is never destroyed.
    static InterfaceManagerInstance* getInstance();

    /// Returns the host bridge in use; never null.
    InterfaceManager* getInterfaceManager() const;
    /// Makes `manager` the host bridge (not owned; it must outlive its use); null restores the no-host base.
    void setInterfaceManager(InterfaceManager* manager);

private:
    InterfaceManagerInstance();

    InterfaceManager* m_ptrInterfaceManager = nullptr;
};
