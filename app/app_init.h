// The native entry point of the game: it makes the application delegate and
// keeps it in the one owning slot for the life of the process. Called again,
// it destroys the delegate in the slot and puts a fresh one there.
#pragma once

class AppDelegate;

AppDelegate& appInit();
// The delegate in the slot; null before the first appInit().
AppDelegate* appDelegate();
