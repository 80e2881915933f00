# Writes every outer ring of the Natural Earth 1:110m countries (public domain, Debian package
# r-cran-rnaturalearthdata) as CSV rows: ring number, continent, longitude, latitude.
# Usage: Rscript export-land.R OUTPUT.csv
suppressMessages(library(sp))
data("countries110", package = "rnaturalearthdata")
args <- commandArgs(trailingOnly = TRUE)
out <- file(args[1], "w")
writeLines("ring,continent,x,y", out)
ring <- 0
for (i in seq_along(countries110@polygons)) {
  continent <- as.character(countries110@data$continent[i])
  for (p in countries110@polygons[[i]]@Polygons) {
    if (p@hole) next
    xy <- p@coords
    writeLines(sprintf("%d,%s,%.6f,%.6f", ring, continent, xy[, 1], xy[, 2]), out)
    ring <- ring + 1
  }
}
close(out)
