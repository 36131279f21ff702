#pragma once

// How the application shows itself: a regular application with a Dock tile and a menu bar of its own, or an
// accessory that keeps only its menu-bar item. On the stand-in Mac the policy is kept by the process and changes
// nothing on screen; activating raises the application's visible window, if it has one.
class ActivationPolicy
{
public:
    enum class Policy
    {
        regular,
        accessory,
    };

    // Main thread. A new process is regular.
    static Policy current();
    static void set(Policy policy);
    // Brings the application to the front.
    static void activate();
};
