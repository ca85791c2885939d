#include "cards/mapping_guard.h"

#ifndef _WIN32

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "core/error.h"

namespace velquor::cards {
namespace {

// One guarded mapping. The signal handler reads the slots without a lock, so every field is an
// atomic; `end` is the end of the mapping's last page.
struct Slot {
    std::atomic<bool> taken{false};
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> cut_short{false};
};

// A card load maps one file at a time; the room is for tests and loads on several threads.
std::array<Slot, 64> slots;
std::uintptr_t page_size = 0;
struct sigaction previous_action {};
std::once_flag handler_installed;

// The signal's previous disposition, for a fault that is none of ours.
void pass_on(int signal, siginfo_t* info, void* context) {
    if ((previous_action.sa_flags & SA_SIGINFO) != 0) {
        if (previous_action.sa_sigaction != nullptr) {
            previous_action.sa_sigaction(signal, info, context);
            return;
        }
    } else if (previous_action.sa_handler != SIG_DFL && previous_action.sa_handler != SIG_IGN) {
        previous_action.sa_handler(signal);
        return;
    }
    // The default action: the faulting read runs again and ends the process as it would have
    // without this handler. (An ignored SIGBUS would repeat for ever.)
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
}

void on_bus_error(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Slot& slot : slots) {
        if (!slot.taken.load(std::memory_order_acquire)) continue;
        const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
        const std::uintptr_t end = slot.end.load(std::memory_order_acquire);
        if (address < begin || address >= end) continue;
        // Zero pages from the faulting one to the end of the mapping, so that one signal serves
        // the rest of the file. mmap is a plain system call, safe to make here in practice.
        const std::uintptr_t page = address & ~(page_size - 1);
        void* zeros = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros == MAP_FAILED) break;
        slot.cut_short.store(true, std::memory_order_release);
        return;
    }
    pass_on(signal, info, context);
}

void install_handler() {
    page_size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = on_bus_error;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGBUS, &action, &previous_action) != 0)
        throw Error("cannot install the SIGBUS handler that guards card mappings");
}

}  // namespace

MappingGuard::MappingGuard(const void* begin, std::size_t size) {
    std::call_once(handler_installed, install_handler);
    for (slot_ = 0; slot_ < slots.size(); ++slot_) {
        bool expected = false;
        if (slots[slot_].taken.compare_exchange_strong(expected, true)) break;
    }
    if (slot_ == slots.size()) throw Error("too many card files mapped at once");
    Slot& slot = slots[slot_];
    const auto first = reinterpret_cast<std::uintptr_t>(begin);
    slot.cut_short.store(false);
    slot.begin.store(first, std::memory_order_release);
    slot.end.store(first + ((size + page_size - 1) & ~(page_size - 1)), std::memory_order_release);
}

MappingGuard::~MappingGuard() {
    Slot& slot = slots[slot_];
    slot.begin.store(0, std::memory_order_release);
    slot.end.store(0, std::memory_order_release);
    slot.taken.store(false, std::memory_order_release);
}

bool MappingGuard::cut_short() const {
    return slots[slot_].cut_short.load(std::memory_order_acquire);
}

}  // namespace velquor::cards

#endif
