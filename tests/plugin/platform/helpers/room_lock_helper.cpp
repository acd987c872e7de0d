// A second process for the room-lock tests: claims the room named by its one
// argument with its own RoomLockAdapter, reports "held" or "refused" on a
// line of its own, keeps the claim until its standard input ends, then gives
// it back, reports "released" and exits with 0.
#include <cstdio>
#include <string>

#include "plugin/platform/storage/RoomLockAdapter.h"

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    tk::qel::RoomLockAdapter lock;
    std::puts(lock.acquire(argv[1]) ? "held" : "refused");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    lock.release();
    std::puts("released");
    std::fflush(stdout);
    return 0;
}
