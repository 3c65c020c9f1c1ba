#include <cstdio>

int main() {
    std::fputs("kairo-expand: not written yet\n", stderr);
    return 2;
}
