"""Whole-editor pictures the editors share: the splash or about screen."""
from . import raster, style


def splash_picture(width, height, product, tagline, details):
    """An editor's splash screen (style.splash) as a picture of width x height."""
    s = raster.new_surface(width, height)
    style.splash(style.context(s), width, height, product, tagline, details)
    return raster.to_rgb(s)
