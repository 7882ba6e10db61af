// placeholder until the game library has sources
