/*
 * Prints the error the node-link reader gives for one file.
 */
#include "tools/node_link.h"
#include <fstream>
#include <sstream>
#include <iostream>
int main(int, char **argv) { std::ifstream in(argv[1]); std::stringstream s; s << in.rdbuf(); std::cout << tools::ReadNodeLink(s.str()).Error << "\n"; }
