// Placeholder until the content library lands.
