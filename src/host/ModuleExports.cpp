// Placeholder translation unit so the module links until the entry points are written.
