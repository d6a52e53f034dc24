#pragma once

namespace pelmora {

// A program-wide service that code below the widgets calls (the notifier, the help viewer, the event
// pump, ...): the program installs the real one at start-up, tests install doubles. One slot per
// service type; nullptr means none is installed.
template <typename TService>
class TServiceSlot
{
public:
    static TService* Current() { return sCurrent; }
    static void Set(TService* service) { sCurrent = service; }

private:
    static inline TService* sCurrent = nullptr;
};

// Installs a service for the lifetime of the guard and restores the previous one afterwards.
template <typename TService>
class TScopedService
{
public:
    explicit TScopedService(TService& service)
        : mPrevious(TServiceSlot<TService>::Current())
    {
        TServiceSlot<TService>::Set(&service);
    }
    ~TScopedService() { TServiceSlot<TService>::Set(mPrevious); }
    TScopedService(const TScopedService&) = delete;
    TScopedService& operator=(const TScopedService&) = delete;

private:
    TService* mPrevious;
};

}  // namespace pelmora
