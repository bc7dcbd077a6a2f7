// Only configured.
