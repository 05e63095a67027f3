#pragma once
// Every writer of the generator, and the one call that runs them all.

namespace Content
{
class Output;

void WriteAllContent(Output& output);
} // namespace Content
