#pragma once

// What is wrong with a network file, said in the window's language. The reader says it in
// English, pattern by pattern, as the analyser prints it; each pattern has a German text here,
// and the English translation gives the reader's pattern back.

#include "network/read_problem.h"

#include <QString>

namespace ui {

QString ProblemText(const network::ReadProblem &problem);

} // namespace ui
