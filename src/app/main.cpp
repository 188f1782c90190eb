#include "app/headless.h"
#include "app/startup.h"

#include <algorithm>
#include <string_view>

int main(int argc, char* argv[])
{
    if (std::find(argv + 1, argv + argc, std::string_view("--headless")) != argv + argc)
        return runHeadless(argc, argv);
    return runDesktop(argc, argv);
}
