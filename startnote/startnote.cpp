// Placeholder until the instructions program is built.
int main() { return 0; }
