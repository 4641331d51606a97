// The program: everything lives in the start-up.
int VrekMain(int argc, char** argv);

int main(int argc, char** argv) {
    return VrekMain(argc, argv);
}
