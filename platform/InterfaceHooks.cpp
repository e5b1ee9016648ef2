/*
 * Keeps the installed hooks in an atomic pointer, which owns nothing and may be read from any
 * thread.
 */
#include "platform/InterfaceHooks.h"

#include <atomic>

namespace
{
std::atomic<InterfaceHooks*> installedHooks{nullptr};
}

InterfaceHooks* InterfaceHooks::Current()
{
    return installedHooks.load();
}

void InterfaceHooks::Install(InterfaceHooks* hooks)
{
    installedHooks.store(hooks);
}
