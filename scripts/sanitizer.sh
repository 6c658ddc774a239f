# Sourced by the scripts that play the sanitizer build.
#
# The leak check runs as the program ends; now and then the checker itself
# dies ("LeakSanitizer has encountered a fatal error", after "Tracer caught
# signal 11"), which says nothing about the game. A run that ended so is
# played once more; a leak found or any other failure stands.

# True when the run in DIR (its status and log.txt) ended in the leak
# checker's own crash.
leak_checker_crashed() {  # DIR
    [ "$(cat "$1/status" 2>/dev/null)" != 0 ] &&
        grep -q "LeakSanitizer has encountered a fatal error" "$1/log.txt" 2>/dev/null
}
